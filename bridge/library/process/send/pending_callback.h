#pragma once

#include <mutex>
#include <optional>
#include <utility>

namespace gsk::tendril {

/** Calls a game's callback, which may be null. Never under a lock. */
template <class... Parameters, class... Arguments>
void notify(void (*callback)(Parameters...), Arguments&&... arguments) {
  if (callback) callback(std::forward<Arguments>(arguments)...);
}

/** The game's callback for one kind of reply, and whether a call still waits for that reply. The
 *  callback stays for later replies. Any thread. */
template <class Callback>
class PendingCallback {
 public:
  void set(Callback callback) {
    const std::lock_guard lock(mutex_);
    callback_ = callback;
  }

  Callback get() const {
    const std::lock_guard lock(mutex_);
    return callback_;
  }

  /** Runs `send`. If that returns true, a call is waiting, with `callback` if one is given;
   *  otherwise nothing has changed. */
  template <class Send>
  bool handOn(std::optional<Callback> callback, const Send& send) {
    // One step under the lock: the reply, or the loss of the host, may come before send returns.
    const std::lock_guard lock(mutex_);
    if (!send()) return false;
    callback_ = callback.value_or(callback_);
    waiting_ = true;
    return true;
  }

  /** A reply has come; returns whom it is for. */
  Callback answered() {
    const std::lock_guard lock(mutex_);
    waiting_ = false;
    return callback_;
  }

  /** The host is lost; returns the callback if a call was waiting. */
  std::optional<Callback> abandoned() {
    const std::lock_guard lock(mutex_);
    return std::exchange(waiting_, false) ? std::optional(callback_) : std::nullopt;
  }

 private:
  mutable std::mutex mutex_;
  Callback callback_ = nullptr;
  bool waiting_ = false;
};

}  // namespace gsk::tendril
