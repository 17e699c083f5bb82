#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "bridge/library/process/process_message.h"

namespace gsk::tendril {

/** The one call that waits for the host. Each query gets its own answer or none. Any thread. */
class RedDotQueries {
 public:
  /** None without a host, or when a second passes. */
  std::optional<std::string> ask(const char* type);

  /** An answer whose query has given up is dropped. */
  void answer(Serial serial, std::string state);

 private:
  std::mutex redDotMutex_;
  std::condition_variable redDotSignal_;
  std::map<Serial, std::optional<std::string>> redDotResults_;
  Serial lastSerial_ = 0;
};

}  // namespace gsk::tendril
