#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "platform/os/parent_watch.h"

namespace gsk::os {
namespace {

using namespace std::chrono_literals;

constexpr auto kLook = 100ms;

// Read by the signal handler, so set before its timer starts and lock-free.
std::atomic<pid_t> parent = 0;
std::atomic<long> looksLeft = 0;
long looksAllowed = 0;
const char* endLine = "";
int endCode = 0;
bool timerSet = false;
/** CLOCK_MONOTONIC nanoseconds at which the process ends whatever its parent does; 0 for never. */
std::atomic<int64_t> deadline = 0;
const char* deadlineLine = "";
int deadlineCode = 0;

int64_t nowNanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

[[noreturn]] void endWith(const char* line, int code) {
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, std::strlen(line));
  ::_exit(code);
}

/** A real-time signal that nothing else in the kit's programs uses. */
int watchSignal() {
  return SIGRTMIN + 5;
}

void look(int) {
  const int saved = errno;
  const int64_t due = deadline.load();
  if (due != 0 && nowNanoseconds() >= due) endWith(deadlineLine, deadlineCode);
  if (::getppid() == parent.load()) {
    looksLeft.store(looksAllowed);
  } else if (looksLeft.fetch_sub(1) <= 0) {
    endWith(endLine, endCode);
  }
  errno = saved;
}

}  // namespace

bool endWhenParentEnds(std::chrono::milliseconds grace, const char* line, int code) {
  parent = ::getppid();
  looksAllowed = static_cast<long>(grace / kLook);
  looksLeft = looksAllowed;
  endLine = line;
  endCode = code;

  struct sigaction action {};
  action.sa_handler = look;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  if (::sigaction(watchSignal(), &action, nullptr) != 0) return false;

  // To the calling thread alone, so that no other thread sees its calls interrupted.
  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = watchSignal();
  event._sigev_un._tid = ::gettid();
  timer_t timer{};
  if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) return false;
  const timespec interval{0, std::chrono::nanoseconds(kLook).count()};
  const itimerspec schedule{interval, interval};
  timerSet = ::timer_settime(timer, 0, &schedule, nullptr) == 0;
  return timerSet;
}

bool endWithin(std::chrono::milliseconds bound, const char* line, int code) {
  if (!timerSet) return false;
  if (deadline.load() != 0) return true;
  // Set before the time, which the handler reads first.
  deadlineLine = line;
  deadlineCode = code;
  deadline.store(nowNanoseconds() + std::chrono::nanoseconds(bound).count());
  return true;
}

}  // namespace gsk::os
