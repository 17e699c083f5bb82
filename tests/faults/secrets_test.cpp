// Plays the whole tour, then looks for the sandbox's secrets in everything the kit wrote down or
// sent away: logs, telemetry, uploads and every other file that it or its browser engine left in
// the user's folders or beside its binaries.

#include <fcntl.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <map>
#include <regex>

#include "common/base/text.h"
#include "common/base/url.h"
#include "platform/os/files.h"
#include "sandbox/demo/tour.h"
#include "sandbox/stage/launcher.h"
#include "tests/faults/faults.h"

namespace gsk::test {
namespace {

namespace fs = std::filesystem;

/** Names of members whose values are secret, wherever they appear. */
const std::regex kSecretName(R"(token|access_?key|password|passwd|pwd|secret|ticket|ak$)",
                             std::regex::icase);

/** Secrets that the sample game and the tour type themselves. */
const char* const kTyped[] = {"demo1234", "sample-player-token", "sandbox-store-secret"};

/** Secrets shorter than this are words that turn up everywhere. */
constexpr size_t kShortest = 6;

/** Each secret, with where it was found. */
using Secrets = std::map<std::string, std::string>;

void collectSecrets(const Json& json, const std::string& where, Secrets& secrets) {
  if (json.is_object()) {
    for (const auto& [name, value] : json.items()) {
      if (value.is_string() && std::regex_search(name, kSecretName)) {
        secrets.emplace(value.get<std::string>(), fmt::format("{}, {}", where, name));
      }
      collectSecrets(value, where, secrets);
    }
  } else if (json.is_array()) {
    for (const Json& value : json) collectSecrets(value, where, secrets);
  }
}

/** The values of the kit's [keys] settings, and those of the tour's requests and replies. */
Secrets secretsOf(Stage& stage) {
  Secrets secrets;
  for (const char* typed : kTyped) secrets.emplace(typed, "typed by the tour or the game");
  bool inKeys = false;
  for (const std::string& line : split(os::readFile(stage.kit() / "gsk.ini").value_or(""), '\n')) {
    if (line.starts_with("[")) inKeys = line.starts_with("[keys]");
    const size_t equals = line.find('=');
    if (inKeys && equals != std::string::npos && !line.starts_with(";")) {
      const std::string name = std::string(trim(line.substr(0, equals)));
      // Public keys and bucket names are no secrets.
      if (name.ends_with("_bucket") || name.ends_with("_key_id") || name.starts_with("real_name"))
        continue;
      secrets.emplace(std::string(trim(line.substr(equals + 1))), "gsk.ini, " + name);
    }
  }
  for (const SeenRequest& request : stage.services().requests()) {
    const std::string where = request.method + " " + request.path;
    for (const auto& [name, value] : request.parameters) {
      if (std::regex_search(name, kSecretName))
        secrets.emplace(value, fmt::format("{}, {}", where, name));
    }
    collectSecrets(parseJson(request.body).value_or(Json()), where, secrets);
    collectSecrets(parseJson(request.reply).value_or(Json()), where + " (reply)", secrets);
  }
  std::erase_if(secrets, [](const auto& secret) { return secret.first.size() < kShortest; });
  // An address holds them percent-encoded.
  for (const auto& [secret, source] : Secrets(secrets)) {
    secrets.emplace(percentEncode(secret), source + ", percent-encoded");
  }
  return secrets;
}

/** A text that was written down or sent, and where. */
struct Record {
  std::string where;
  std::string text;
};

/** What a zip archive holds, one record per file. */
std::vector<Record> unzipped(const std::string& where, const std::string& archive,
                             const fs::path& scratch) {
  os::replaceFile(scratch, archive);
  std::vector<Record> records;
  const auto names = runProgram({"unzip", "-Z1", scratch.string()});
  for (const std::string& name : split(names.output, '\n')) {
    if (name.empty()) continue;
    records.push_back({fmt::format("{}:{}", where, name),
                       runProgram({"unzip", "-p", scratch.string(), name}).output});
  }
  return records;
}

/** The kit's files as the stage laid them out, before the run: they hold the settings' keys. */
using Laid = std::map<fs::path, fs::file_time_type>;

Laid laidOut(const fs::path& kit) {
  Laid files;
  for (const auto& entry : fs::recursive_directory_iterator(kit)) {
    if (entry.is_regular_file()) files.emplace(entry.path(), entry.last_write_time());
  }
  return files;
}

/** Every file written during the run in the user's folders, the runtime folder and the kit's
 *  folder, with what the zip archives among them hold. Sockets and links are no files. */
std::vector<Record> filesOf(Stage& stage, const Laid& laid) {
  std::vector<Record> records;
  const fs::path runtime = textOf(std::getenv("XDG_RUNTIME_DIR"));
  for (const fs::path& folder : {stage.home(), stage.temp(), runtime, stage.kit()}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.is_symlink()) continue;
      const auto before = laid.find(entry.path());
      if (before != laid.end() && before->second == entry.last_write_time()) continue;
      const std::string where = entry.path().lexically_relative(stage.root()).string();
      std::string bytes = os::readFile(entry.path()).value_or("");
      if (bytes.starts_with("PK\x03\x04")) {
        for (Record& file : unzipped(where, bytes, stage.root() / "scratch.zip")) {
          records.push_back(std::move(file));
        }
      }
      records.push_back({where, std::move(bytes)});
    }
  }
  return records;
}

std::vector<Record> recordsOf(Stage& stage, const Laid& laid, const fs::path& output) {
  std::vector<Record> records = filesOf(stage, laid);
  records.push_back({"the standard error of the game, the launcher and the host",
                     os::readFile(output).value_or("")});
  for (Json event : stage.events()) {
    // A game names its app in each call, and the event log writes it down.
    if (event.is_object()) event.erase("app_id");
    records.push_back({"the event log", event.dump()});
  }
  for (const LauncherEvent& event : launcherEvents(stage.services())) {
    records.push_back({"the launcher's telemetry", event.kvs.dump()});
  }
  for (const std::string& line : launcherLineLogs(stage.services())) {
    records.push_back({"the launcher's line logs", line});
  }
  for (const SeenRequest& request : stage.services().requests(".*(upload|report|dump).*")) {
    const std::string where = request.method + " " + request.path;
    if (request.body.starts_with("PK")) {
      for (Record& file : unzipped(where, request.body, stage.root() / "scratch.zip")) {
        records.push_back(std::move(file));
      }
    } else {
      records.push_back({where, request.body});
    }
  }
  return records;
}

/** Sends the standard error of this process, and so the logs of the kit's processes that it
 *  starts, to a file while it lives. The tour's own report, with what the game shows the player,
 *  stays on standard output. */
class ErrorsToFile {
 public:
  explicit ErrorsToFile(const fs::path& file) {
    std::fflush(nullptr);
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    saved_ = ::dup(2);
    ::dup2(descriptor, 2);
    ::close(descriptor);
  }
  ErrorsToFile(const ErrorsToFile&) = delete;
  ~ErrorsToFile() {
    std::fflush(nullptr);
    ::dup2(saved_, 2);
    ::close(saved_);
  }

 private:
  int saved_;
};

using TourSecrets = StagedTest;

TEST_F(TourSecrets, NoSecretIsInAFileTelemetryOrAnUpload) {
  const auto start = std::chrono::steady_clock::now();
  const Laid laid = laidOut(stage.kit());
  const fs::path output = stage.root() / "tour_output.txt";
  {
    const ErrorsToFile capture(output);
    Tour tour(stage, buildFolder() / "faults-tour");
    for (const Chapter* chapter : Chapter::all()) {
      fmt::print("{}\n", chapter->name);
      tour.forgetResults();
      chapter->play(tour);
    }
    tour.quitGame();
  }
  await("the launcher and the host to end", [&] { return stage.descendants().empty(); });

  const Secrets secrets = secretsOf(stage);
  const std::vector<Record> records = recordsOf(stage, laid, output);
  size_t bytes = 0;
  for (const Record& record : records) {
    bytes += record.text.size();
    for (const auto& [secret, source] : secrets) {
      const size_t at = record.text.find(secret);
      EXPECT_EQ(at, std::string::npos)
          << "the secret " << secret << " (" << source << ") is in " << record.where << ": "
          << (at == std::string::npos ? "" : record.text.substr(at < 120 ? 0 : at - 120, 240));
    }
  }
  figure("tour: secrets looked for", secrets.size());
  figure("tour: records searched (files, telemetry, uploads)", records.size());
  figure("tour: bytes searched", bytes);
  figure("tour: seconds", millisecondsSince(start) / 1000.0);
}

}  // namespace
}  // namespace gsk::test
