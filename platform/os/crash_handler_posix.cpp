#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <list>
#include <mutex>

#include "platform/os/crash_handler.h"
#include "platform/os/descriptor.h"
#include "platform/os/environment.h"

// Whatever the handler calls must be async-signal-safe: no allocation, no lock, no stdio.
namespace gsk::os {
namespace {

constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr std::array kRegisterNames = {"r8",  "r9",  "r10", "r11", "r12", "r13",
                                       "r14", "r15", "rdi", "rsi", "rbp", "rbx",
                                       "rdx", "rax", "rcx", "rsp", "rip", "efl"};
constexpr int kMostFrames = 128;

class FixedText {
 public:
  FixedText& add(std::string_view text) {
    size_ += text.copy(&text_[size_], text_.size() - 1 - size_);
    return *this;
  }
  FixedText& addNumber(uint64_t number, int leastDigits = 1, int base = 10) {
    std::array<char, 24> digits;
    const char* end = std::to_chars(digits.begin(), digits.end(), number, base).ptr;
    for (auto count = end - digits.begin(); count < leastDigits; ++count) add("0");
    return add({digits.data(), end});
  }

  char* c_str() { return text_.data(); }
  std::string_view view() const { return {text_.data(), size_}; }

 private:
  std::array<char, PATH_MAX> text_{};
  size_t size_ = 0;
};

/** The kit's own program reads its environment at will; none only where no read succeeds. */
std::vector<std::string> reporterEnvironment() {
  const std::shared_ptr<const Environment> kept = Environment::kept();
  return kept ? kept->overlaidWith({}) : std::vector<std::string>();
}

/** A plan with everything worked out that the handler could not. */
struct PreparedPlan {
  explicit PreparedPlan(const CrashPlan& from)
      : plan(from),
        folder(std::filesystem::path(from.pathPrefix).parent_path()),
        environment(reporterEnvironment()) {
    argv.push_back(plan.reporter.c_str());
    for (const std::string& argument : plan.arguments) argv.push_back(argument.c_str());
    argv.resize(argv.size() + 3);
    for (const std::string& entry : environment) envp.push_back(entry.c_str());
    envp.push_back(nullptr);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    utcOffset = std::chrono::seconds(::localtime_r(&now, &local)->tm_gmtoff);
  }

  const CrashPlan plan;
  const std::string folder;
  std::vector<const char*> argv;
  /** The reporter's, taken now: the handler may run while a thread is changing the live one. */
  const std::vector<std::string> environment;
  std::vector<const char*> envp;
  std::chrono::seconds utcOffset;
};

std::atomic<PreparedPlan*> currentPlan = nullptr;
std::atomic<pid_t> crashingThread = 0;
std::array<struct sigaction, NSIG> earlierActions;

bool isDebugged() {
  const Descriptor file(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
  std::array<char, 1024> status{};
  if (::read(file.get(), status.data(), status.size() - 1) <= 0) return false;
  return std::strstr(status.data(), "TracerPid:") && !std::strstr(status.data(), "TracerPid:\t0");
}

FixedText dumpPath(const PreparedPlan& prepared, std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  const auto local = floor<seconds>(now) + prepared.utcOffset;
  const year_month_day date(floor<days>(local));
  const hh_mm_ss time(local - floor<days>(local));

  FixedText path;
  path.add(prepared.plan.pathPrefix).addNumber(int(date.year()), 4);
  path.addNumber(unsigned(date.month()), 2).addNumber(unsigned(date.day()), 2).add("-");
  path.addNumber(time.hours().count(), 2).addNumber(time.minutes().count(), 2);
  path.addNumber(time.seconds().count(), 2).add("-");
  return path.addNumber(::getpid()).add("-").addNumber(::gettid()).add(prepared.plan.pathSuffix);
}

void writeState(const Descriptor& dump, const siginfo_t& info, const ucontext_t& context) {
  FixedText text;
  text.add("signal ").addNumber(info.si_signo);
  // A signal that was sent has no address.
  if (info.si_code > 0) text.add(" at 0x").addNumber(uintptr_t(info.si_addr), 16, 16);
  text.add("\n\nregisters\n");
  for (size_t i = 0; i < kRegisterNames.size(); ++i) {
    text.add(kRegisterNames[i])
        .add("\t0x")
        .addNumber(context.uc_mcontext.gregs[i], 16, 16)
        .add("\n");
  }
  dump.writeAll(text.view());
}

void writeMappings(const Descriptor& dump) {
  dump.writeAll("\nmappings\n");
  const Descriptor maps(::open("/proc/self/maps", O_RDONLY | O_CLOEXEC));
  std::array<char, 4096> block;
  for (ssize_t count; (count = ::read(maps.get(), block.data(), block.size())) > 0;) {
    dump.writeAll({block.data(), static_cast<size_t>(count)});
  }
}

void writeBacktrace(const Descriptor& dump) {
  dump.writeAll("\nbacktrace\n");
  std::array<void*, kMostFrames> frames;
  ::backtrace_symbols_fd(frames.data(), ::backtrace(frames.data(), kMostFrames), dump.get());
}

void startReporter(PreparedPlan& prepared, const char* path, const char* time) {
  std::vector<const char*>& argv = prepared.argv;
  argv[argv.size() - 3] = path;
  argv[argv.size() - 2] = time;
  if (::_Fork() != 0) return;
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execve(argv[0], const_cast<char* const*>(argv.data()),
           const_cast<char* const*>(prepared.envp.data()));
  ::_exit(1);
}

void dumpAndReport(PreparedPlan& prepared, const siginfo_t& info, const ucontext_t& context) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  FixedText path = dumpPath(prepared, now);
  ::mkdir(prepared.folder.c_str(), 0700);
  const Descriptor dump(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!dump) return;
  writeState(dump, info, context);
  writeMappings(dump);
  writeBacktrace(dump);  // last, because walking a damaged stack can fault again

  FixedText time;
  time.addNumber(duration_cast<milliseconds>(now.time_since_epoch()).count());
  startReporter(prepared, path.c_str(), time.c_str());
}

void onFatalSignal(int signal, siginfo_t* info, void* context) {
  pid_t first = 0;
  if (crashingThread.compare_exchange_strong(first, ::gettid())) {
    if (!isDebugged()) dumpAndReport(*currentPlan, *info, *static_cast<ucontext_t*>(context));
  } else if (first != ::gettid()) {
    for (;;) ::pause();  // the first thread ends the process
  }
  ::sigaction(signal, &earlierActions[signal], nullptr);
  ::syscall(SYS_rt_tgsigqueueinfo, ::getpid(), ::gettid(), signal, info);
}

void install() {
  // The first backtrace loads the unwinder, which the handler must not do.
  void* frame = nullptr;
  ::backtrace(&frame, 1);

  // A stack of its own, so that an overflow of the main thread's can be dumped.
  static std::array<char, 128 * 1024> stack;
  const stack_t alternate{.ss_sp = stack.data(), .ss_size = stack.size()};
  ::sigaltstack(&alternate, nullptr);

  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (const int signal : kFatalSignals) ::sigaction(signal, &action, &earlierActions[signal]);
}

}  // namespace

void handleCrashes(const CrashPlan& plan) {
  // Earlier plans are kept: a crashing thread may be reading one.
  static auto& plans = *new std::list<PreparedPlan>;
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  if (!currentPlan.exchange(&plans.emplace_back(plan))) install();
}

}  // namespace gsk::os
