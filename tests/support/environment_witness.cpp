#include "tests/support/environment_witness.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "common/base/text.h"
#include "platform/os/files.h"

namespace gsk::test {
namespace fs = std::filesystem;
namespace {

constexpr char kWitnessed[] = "environment";

}  // namespace

EnvironmentWitness::EnvironmentWitness(sandbox::Stage& stage, const std::string& program)
    : folder_(stage.root() / "witnessed" / program) {
  fs::create_directories(folder_);
  // Each start in a folder of its own: a process id comes back soon on a busy machine. By rename,
  // so that a file is whole once it is there. The shell passes on all it was given.
  const std::string script =
      "#!/bin/sh\nto=$(/bin/mktemp -d '" + folder_.string() + "/start.XXXXXXXX') &&\n" +
      "/usr/bin/env -0 > \"$to/part\" && /bin/mv \"$to/part\" \"$to/" + kWitnessed + "\"\n";
  const fs::path file = stage.kit() / program;
  fs::remove(file);
  os::replaceFile(file, script);
  fs::permissions(file, fs::perms::owner_all);
}

std::vector<std::set<std::string>> EnvironmentWitness::await(size_t count) const {
  std::vector<fs::directory_entry> files;
  sandbox::await("the environments of " + std::to_string(count) + " starts", [&] {
    files.clear();
    for (const auto& start : fs::directory_iterator(folder_)) {
      const fs::directory_entry file(start.path() / kWitnessed);
      if (file.exists()) files.push_back(file);
    }
    return files.size() >= count;
  });
  std::ranges::sort(files, {},
                    [](const fs::directory_entry& file) { return file.last_write_time(); });
  std::vector<std::set<std::string>> environments;
  for (const fs::directory_entry& file : files) {
    const std::vector<std::string> entries = split(os::readFile(file.path()).value_or(""), '\0');
    environments.emplace_back(entries.begin(), entries.end());
  }
  return environments;
}

std::set<std::string> environmentEntries() {
  std::set<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    // The stand-in's shell sets PWD anew where it is not the working folder.
    if (!std::string_view(*entry).starts_with("PWD=")) entries.insert(*entry);
  }
  return entries;
}

std::string lacking(const std::set<std::string>& wanted, const std::set<std::string>& environment) {
  std::vector<std::string> missing;
  std::ranges::set_difference(wanted, environment, std::back_inserter(missing));
  if (missing.empty()) return "";
  return std::to_string(missing.size()) + " of " + std::to_string(wanted.size()) +
         " entries, such as " + missing.front();
}

}  // namespace gsk::test
