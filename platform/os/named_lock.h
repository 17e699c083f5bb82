#pragma once

#include <filesystem>
#include <string_view>

#include "platform/os/descriptor.h"

namespace gsk::os {

/** A lock that the user's processes share by name. It excludes every other holder, also one on the
 *  same thread, and ends with this object or with its process. */
class NamedLock {
 public:
  enum class State {
    Held,
    /** Someone else kept it for the whole wait. */
    Taken,
    /** There is no place to keep locks. */
    Unavailable,
  };

  /** Any text is a name. */
  explicit NamedLock(std::string_view name, Timeout wait = std::chrono::milliseconds(0));
  NamedLock(NamedLock&&) = default;
  ~NamedLock();

  State state() const { return state_; }
  explicit operator bool() const { return state_ == State::Held; }

 private:
  State tryToTake();

  std::filesystem::path path_;
  Descriptor file_;
  State state_ = State::Unavailable;
};

}  // namespace gsk::os
