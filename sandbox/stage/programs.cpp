#include "sandbox/stage/programs.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include "common/base/text.h"
#include "platform/os/files.h"
#include "sandbox/stage/wait.h"

namespace gsk::sandbox {
namespace {

using namespace std::chrono_literals;

os::Process spawn(const os::Command& command) {
  auto process = os::Process::spawn(command);
  if (!process) throw StepFailure("cannot start " + command.program.string());
  return std::move(*process);
}

os::Process spawnWith(os::Command command, const os::Descriptor& input,
                      const os::Descriptor& output) {
  command.input = &input;
  command.output = &output;
  return spawn(command);
}

// Sockets and not pipes, so that writing to a program that has died raises no signal.
std::pair<os::Descriptor, os::Descriptor> connectedPair() {
  int ends[2] = {-1, -1};
  ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
  return {os::Descriptor(ends[0]), os::Descriptor(ends[1])};
}

}  // namespace

ProgramResult runProgram(std::vector<std::string> words, std::string_view input) {
  const os::Descriptor given(::memfd_create("input", MFD_CLOEXEC));
  const os::Descriptor printed(::memfd_create("output", MFD_CLOEXEC));
  given.writeAll(input);
  ::lseek(given.get(), 0, SEEK_SET);

  const std::string program = std::move(words.at(0));
  words.erase(words.begin());
  os::Process process =
      spawn({.program = program, .arguments = words, .input = &given, .output = &printed});
  if (!process.wait(kPatience)) {
    process.kill();
    throw StepFailure(program + " did not end");
  }
  return {process.exitCode().value_or(-1),
          os::readFile(fmt::format("/proc/self/fd/{}", printed.get())).value_or("")};
}

Companion::Companion(os::Command command)
    : Companion(std::move(command), connectedPair(), connectedPair()) {}

// The first end of each pair is ours. The program gets the second, which closes here once it has.
Companion::Companion(os::Command command, Ends input, Ends output)
    : input_(std::move(input.first)),
      output_(std::move(output.first)),
      process_(spawnWith(std::move(command), input.second, output.second)) {}

Companion::~Companion() {
  process_.terminate();
  if (process_.wait(3s)) return;
  process_.kill();
  process_.wait();
}

void Companion::writeLine(const std::string& line) {
  const std::string bytes = line + "\n";
  ::send(input_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::optional<std::string> Companion::pollLine() {
  char block[4096];
  for (ssize_t count; (count = ::recv(output_.get(), block, sizeof block, MSG_DONTWAIT)) > 0;) {
    unread_.append(block, count);
  }
  const size_t end = unread_.find('\n');
  if (end == std::string::npos) return std::nullopt;
  std::string line = unread_.substr(0, end);
  unread_.erase(0, end + 1);
  return line;
}

std::string Companion::awaitLine() {
  std::string line;
  await("a line of output", [&] {
    const bool ended = !process_.running();
    if (auto next = pollLine()) {
      line = std::move(*next);
      return true;
    }
    if (ended) throw StepFailure("a program ended before it answered");
    return false;
  });
  return line;
}

std::string fileText(const std::filesystem::path& file) {
  auto text = os::readFile(file);
  if (!text) throw StepFailure("cannot read " + file.string());
  return std::move(*text);
}

void killProcess(os::ProcessId process) {
  const auto held = os::Process::open(process);
  if (!held) throw StepFailure(fmt::format("there is no process {}", process));
  held->kill();
}

std::vector<os::ProcessId> processesWhere(
    const std::function<bool(const std::filesystem::path&)>& matches) {
  std::vector<os::ProcessId> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const auto id = parseInteger(entry.path().filename().string());
    if (id && *id != os::currentProcessId() && matches(entry)) found.push_back(*id);
  }
  return found;
}

std::vector<os::ProcessId> processesWhoseEnvironmentHolds(const std::string& text) {
  return processesWhere([&](const std::filesystem::path& process) {
    return os::readFile(process / "environ").value_or("").find(text) != std::string::npos;
  });
}

std::optional<os::ProcessId> parentOf(os::ProcessId process) {
  const std::string status = os::readFile(fmt::format("/proc/{}/stat", process)).value_or("");
  // After the program's name, which may hold anything: its state, then its parent.
  const size_t nameEnd = status.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  const std::vector<std::string> fields = split(status.substr(nameEnd + 2), ' ');
  if (fields.size() < 2 || fields[0] == "Z" || fields[0] == "X") return std::nullopt;
  const auto parent = parseInteger(fields[1]);
  if (!parent) return std::nullopt;
  return static_cast<os::ProcessId>(*parent);
}

bool isDescendantOf(os::ProcessId process, os::ProcessId ancestor) {
  for (std::optional<os::ProcessId> parent = parentOf(process); parent && *parent > 1;
       parent = parentOf(*parent)) {
    if (*parent == ancestor) return true;
  }
  return false;
}

bool hasMapped(os::ProcessId process, std::string_view name) {
  const auto mappings = os::readFile(fmt::format("/proc/{}/maps", process));
  if (!mappings) throw StepFailure(fmt::format("there is no process {}", process));
  return mappings->find(name) != std::string::npos;
}

}  // namespace gsk::sandbox
