#pragma once

#include <chrono>
#include <cstdint>

namespace gsk {

/** The time stamp used on every wire: milliseconds since 1970. */
inline int64_t epochMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/** Measures elapsed time, whatever happens to the calendar clock. */
class Stopwatch {
 public:
  void restart() { start_ = std::chrono::steady_clock::now(); }
  std::chrono::nanoseconds elapsed() const { return std::chrono::steady_clock::now() - start_; }
  int64_t milliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed()).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace gsk
