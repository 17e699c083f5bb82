#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>

#include "platform/os/environment.h"
#include "platform/os/process.h"
#include "platform/os/thread.h"

namespace gsk::os {
namespace {

// The default of the C library when PATH is unset.
constexpr char kDefaultSearchPath[] = "/bin:/usr/bin";

bool isRunnable(const std::filesystem::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(file.c_str(), X_OK) == 0;
}

/** The program as the child's PATH finds it. Not by posix_spawnp: its child would walk the
 *  parent's live environment, whose memory it shares until it runs the program. */
std::optional<std::filesystem::path> located(const std::filesystem::path& program,
                                             const Environment& environment) {
  if (program.empty() || program.string().find('/') != std::string::npos) return program;
  const std::string path = environment.value("PATH").value_or(kDefaultSearchPath);
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find(':', start), path.size());
    const std::string folder = path.substr(start, end - start);
    const std::filesystem::path candidate = (folder.empty() ? "." : folder) / program;
    if (isRunnable(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

/** Whether a child would start without this stream of ours: it is closed, or it is one of the
 *  kit's, which close on exec. The child's first file would take its place. */
bool missesInChild(int stream) {
  const int flags = ::fcntl(stream, F_GETFD);
  return flags == -1 || (flags & FD_CLOEXEC) != 0;
}

struct SpawnSetup {
  explicit SpawnSetup(const Command& command) {
    posix_spawn_file_actions_init(&actions);
    if (command.input) {
      posix_spawn_file_actions_adddup2(&actions, command.input->get(), STDIN_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    shareOrFill(command.output, STDOUT_FILENO);
    shareOrFill(command.errors, STDERR_FILENO);
    // The game's own descriptors need not be close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!command.folder.empty()) {
      posix_spawn_file_actions_addchdir_np(&actions, command.folder.c_str());
    }

    sigset_t signals;
    posix_spawnattr_init(&attributes);
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }

  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};

 private:
  void shareOrFill(const Descriptor* given, int stream) {
    if (given) {
      posix_spawn_file_actions_adddup2(&actions, given->get(), stream);
    } else if (missesInChild(stream)) {
      posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_WRONLY, 0);
    }
  }
};

/** Whether the status of a process that has not been reaped shows it on its way out: its main
 *  thread gone, or a kill pending that none of its threads can escape. */
bool statusShowsEnd(ProcessId id) {
  std::ifstream status("/proc/" + std::to_string(id) + "/status");
  if (!status) return true;
  constexpr uint64_t kKillBit = uint64_t{1} << (SIGKILL - 1);
  for (std::string line; std::getline(status, line);) {
    const auto field = [&](std::string_view name) {
      return line.starts_with(name) ? std::optional(line.substr(name.size())) : std::nullopt;
    };
    if (const auto state = field("State:")) {
      const size_t at = state->find_first_not_of(" \t");
      const char letter = at == std::string::npos ? ' ' : (*state)[at];
      if (letter == 'Z' || letter == 'X') return true;
    } else if (const auto pending = field("ShdPnd:") ? field("ShdPnd:") : field("SigPnd:")) {
      if (std::strtoull(pending->c_str(), nullptr, 16) & kKillBit) return true;
    }
  }
  return false;
}

void sendSignal(const Descriptor& process, int signal) {
  ::syscall(SYS_pidfd_send_signal, process.get(), signal, nullptr, 0);
}

}  // namespace

ProcessId currentProcessId() {
  return ::getpid();
}

ProcessId parentProcessId() {
  return ::getppid();
}

int currentThreadId() {
  return ::gettid();
}

bool isMainThread() {
  return ::gettid() == ::getpid();
}

bool isSuperuser() {
  return ::geteuid() == 0;
}

bool isProcessAlive(ProcessId id) {
  const std::optional<Process> process = Process::open(id);
  if (!process) return errno != ESRCH && errno != EINVAL && errno != ENOENT;
  return !waitReadable({&process->descriptor()}, std::chrono::milliseconds(0));
}

bool Process::ending() {
  return !running() || statusShowsEnd(id_);
}

std::optional<std::filesystem::path> programPathOf(ProcessId id) {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/" + std::to_string(id) + "/exe", error);
  return error ? std::nullopt : std::optional(std::move(path));
}

void ignoreBrokenPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> commandLine() {
  std::vector<std::string> arguments;
  std::ifstream file("/proc/self/cmdline");
  for (std::string argument; std::getline(file, argument, '\0');) arguments.push_back(argument);
  return arguments;
}

std::optional<Process> Process::spawn(const Command& command) {
  std::vector<std::string> arguments = command.arguments;
  arguments.insert(arguments.begin(), command.program.string());
  const std::shared_ptr<const Environment> inherited = Environment::kept();
  if (!inherited) {
    errno = EAGAIN;
    return std::nullopt;
  }
  std::vector<std::string> environment = inherited->overlaidWith(command.environment);
  const std::optional<std::filesystem::path> program = located(command.program, *inherited);
  if (!program) {
    errno = ENOENT;
    return std::nullopt;
  }

  const SpawnSetup setup(command);
  pid_t id = 0;
  if (::posix_spawn(&id, program->c_str(), &setup.actions, &setup.attributes,
                    pointersTo(arguments).data(), pointersTo(environment).data()) != 0) {
    return std::nullopt;
  }
  return open(id);
}

std::optional<Process> Process::open(ProcessId id) {
  Descriptor handle(static_cast<int>(::syscall(SYS_pidfd_open, id, 0)));
  if (!handle) return std::nullopt;
  return Process(id, std::move(handle));
}

bool Process::wait(Timeout timeout) {
  return reapIf(waitReadable({&handle_}, timeout) != nullptr);
}

bool Process::wait(const Wakeup& cancel, Timeout timeout) {
  return reapIf(waitReadable({&handle_, &cancel.descriptor()}, timeout) == &handle_);
}

bool Process::reapIf(bool ended) {
  siginfo_t info{};
  if (ended && ::waitid(P_PIDFD, handle_.get(), &info, WEXITED | WNOHANG) == 0 && info.si_pid) {
    exitCode_ = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
  }
  return ended;
}

void Process::terminate() const {
  sendSignal(handle_, SIGTERM);
}

void Process::kill() const {
  sendSignal(handle_, SIGKILL);
}

void forget(Process child) {
  // Children that no thread could be started to wait for, reaped here by a later call once ended.
  static std::mutex mutex;
  static auto& unwatched = *new std::vector<Process>;
  {
    const std::lock_guard lock(mutex);
    std::erase_if(unwatched, [](Process& earlier) { return !earlier.running(); });
  }
  if (!child.running()) return;
  const auto kept = std::make_shared<Process>(std::move(child));
  if (!startDetachedThread("gsk reaper", [kept] { kept->wait(); })) {
    const std::lock_guard lock(mutex);
    unwatched.push_back(std::move(*kept));
  }
}

bool spawnAndForget(const Command& command) {
  std::optional<Process> child = Process::spawn(command);
  if (!child) return false;
  forget(std::move(*child));
  return true;
}

}  // namespace gsk::os
