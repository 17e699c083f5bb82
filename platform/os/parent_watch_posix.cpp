#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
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

/** A real-time signal that nothing else in the kit's programs uses. */
int watchSignal() {
  return SIGRTMIN + 5;
}

void look(int) {
  const int saved = errno;
  if (::getppid() == parent.load()) {
    looksLeft.store(looksAllowed);
  } else if (looksLeft.fetch_sub(1) <= 0) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, endLine, std::strlen(endLine));
    ::_exit(endCode);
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
  return ::timer_settime(timer, 0, &schedule, nullptr) == 0;
}

}  // namespace gsk::os
