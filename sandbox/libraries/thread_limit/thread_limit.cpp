#include "sandbox/libraries/thread_limit/thread_limit.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

Create realCreate = nullptr;
/** Below 0: any number. */
std::atomic<int> limit = -1;
/** How many more threads this process may start; below 0, any number. */
std::atomic<int> allowed = -1;
std::atomic<int> refused = 0;
// Read at load, while no other thread can change the environment.
const char* refusalsFile = nullptr;
const char* stepFile = nullptr;
std::mutex stepMutex;
std::string stepSeen;

// A forked child has started none of its own yet (a browser engine's renderers are forked so).
void forgetTheParentsThreads() {
  allowed = limit.load();
  refused = 0;
}

std::string programName() {
  char name[256];
  const ssize_t length = ::readlink("/proc/self/exe", name, sizeof name);
  const std::string path(name, static_cast<size_t>(std::max<ssize_t>(length, 0)));
  return path.substr(path.rfind('/') + 1);
}

void noteRefusal() {
  ++refused;
  if (!refusalsFile) return;
  const int file = ::open(refusalsFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  const std::string line = std::to_string(::getpid()) + " " + programName() + "\n";
  if (file < 0) return;
  [[maybe_unused]] const ssize_t written = ::write(file, line.data(), line.size());
  ::close(file);
}

/** Takes the limit that the step file sets for this process, once for each text. */
void followTheStep() {
  if (!stepFile) return;
  char text[64];
  const int file = ::open(stepFile, O_RDONLY | O_CLOEXEC);
  if (file < 0) return;
  const ssize_t length = ::read(file, text, sizeof text - 1);
  ::close(file);
  if (length <= 0) return;
  const std::string step(text, static_cast<size_t>(length));
  const std::lock_guard lock(stepMutex);
  if (step == stepSeen) return;
  stepSeen = step;
  const size_t space = step.find(' ');
  if (space == std::string::npos || std::atoi(step.c_str()) != ::getpid()) return;
  allowed = std::atoi(step.c_str() + space + 1);
}

__attribute__((constructor)) void readTheLimit() {
  realCreate = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
  refusalsFile = std::getenv("GSK_SANDBOX_THREAD_REFUSALS");
  stepFile = std::getenv("GSK_SANDBOX_THREAD_STEP");
  if (const char* threads = std::getenv("GSK_SANDBOX_THREADS"))
    gsk_sandbox_limitThreads(std::atoi(threads));
  ::pthread_atfork(nullptr, nullptr, forgetTheParentsThreads);
}

}  // namespace

GSK_API int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                           void* (*start)(void*), void* argument) noexcept {
  followTheStep();
  for (int left = allowed.load(); left >= 0;) {
    if (left == 0) {
      noteRefusal();
      return EAGAIN;
    }
    if (allowed.compare_exchange_weak(left, left - 1)) break;
  }
  return realCreate(thread, attributes, start, argument);
}

GSK_API void gsk_sandbox_limitThreads(int threads) {
  limit = threads < 0 ? -1 : threads;
  allowed = limit.load();
  refused = 0;
}

GSK_API int gsk_sandbox_refusedThreads() {
  return refused;
}
