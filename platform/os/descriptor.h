#pragma once

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace gsk::os {

/** A time limit; none means for as long as it takes. */
using Timeout = std::optional<std::chrono::milliseconds>;
inline constexpr Timeout kForever = std::nullopt;

/** Owns one open file, socket or other object of the operating system. */
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int value) : value_(value) {}
  Descriptor(Descriptor&& other) noexcept : value_(std::exchange(other.value_, -1)) {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(value_, other.value_);
    return *this;
  }
  ~Descriptor();

  explicit operator bool() const { return value_ >= 0; }
  int get() const { return value_; }

  /** Writes every byte, or returns false. */
  bool writeAll(std::string_view bytes) const;

 private:
  int value_ = -1;
};

/** Waits until one of the descriptors can be read and returns the first that can; null when the
 *  time is up. Empty descriptors are passed over. */
const Descriptor* waitReadable(std::initializer_list<const Descriptor*> descriptors,
                               Timeout timeout = kForever);

/** A flag that one thread raises to end another's waitReadable. */
class Wakeup {
 public:
  Wakeup();

  void raise() const;
  void clear() const;
  const Descriptor& descriptor() const { return event_; }

 private:
  Descriptor event_;
};

}  // namespace gsk::os
