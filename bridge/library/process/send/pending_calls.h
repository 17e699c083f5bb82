#pragma once

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace gsk::tendril {

/** Calls a game's callback, which may be null. Never under a lock. */
template <class... Parameters, class... Arguments>
void notify(void (*callback)(Parameters...), Arguments&&... arguments) {
  if (callback) callback(std::forward<Arguments>(arguments)...);
}

/** Which of the waiting calls a reply ends. The reply itself carries no call's name: the library
 *  behind the bridge answers every call of a kind through one callback. */
enum class Answers {
  /** The oldest: the calls of this kind are answered in turn. */
  Oldest,
  /** The one after the oldest, or the oldest if it waits alone: the library refused a call
   *  because the window of an earlier one is open, and that one goes on waiting. */
  Refused,
  /** Every one, each callback once: they share the window that has closed, and the library tells
   *  each of its callbacks once. */
  All,
  /** None: it is news for the latest callback while the calls go on waiting. */
  None,
};

/** Each callback once, in the order of its first appearance. */
template <class Callback>
std::vector<Callback> distinct(const std::vector<Callback>& callbacks) {
  std::vector<Callback> each;
  for (const Callback callback : callbacks) {
    if (std::find(each.begin(), each.end(), callback) == each.end()) each.push_back(callback);
  }
  return each;
}

/** How the calls that still wait end without a reply. */
enum class Abandon {
  /** The host is lost. A later reply finds no call, as after any answer. */
  HostLost,
  /** The bridge has stopped: no reply counts from now on. */
  Stopped,
};

/** The calls of one kind that wait for their answers, oldest first, each with its own callback;
 *  and the latest callback given, which hears a reply for which no call waits, as a listener does.
 *  Each call is answered once: by its reply, the loss of the host or the stop. Any thread. */
template <class Callback>
class PendingCalls {
 public:
  void listen(Callback callback) {
    const std::lock_guard lock(mutex_);
    latest_ = callback;
  }

  /** Runs `send`. If that returns true, the call waits for its answer, for `callback` if one is
   *  given and otherwise for whichever is latest when it comes; if not, nothing has changed. */
  template <class Send>
  bool handOn(std::optional<Callback> callback, const Send& send) {
    // One step under the lock: the reply, or the loss of the host, may come before send returns.
    const std::lock_guard lock(mutex_);
    if (!send()) return false;
    latest_ = callback.value_or(latest_);
    waiting_.push_back(callback);
    return true;
  }

  /** A reply has come; returns whom it is for: the callbacks of the calls that it ends, or the
   *  latest callback where it ends none. Nobody once the bridge has stopped. */
  std::vector<Callback> answered(Answers answers) {
    const std::lock_guard lock(mutex_);
    if (stopped_) return {};
    const size_t count = answers == Answers::All                        ? waiting_.size()
                         : answers == Answers::None || waiting_.empty() ? 0
                                                                        : 1;
    const size_t first = answers == Answers::Refused && waiting_.size() > 1 ? 1 : 0;
    if (count == 0) return {latest_};
    std::vector<Callback> callbacks;
    for (auto call = waiting_.begin() + first; call != waiting_.begin() + first + count; ++call) {
      callbacks.push_back(call->value_or(latest_));
    }
    waiting_.erase(waiting_.begin() + first, waiting_.begin() + first + count);
    return answers == Answers::All ? distinct(callbacks) : callbacks;
  }

  /** The callbacks of every call that still waits, oldest first. None waits afterwards. */
  std::vector<Callback> abandoned(Abandon abandon) {
    const std::lock_guard lock(mutex_);
    if (abandon == Abandon::Stopped) stopped_ = true;
    std::vector<Callback> callbacks;
    for (const auto& callback : std::exchange(waiting_, {})) {
      callbacks.push_back(callback.value_or(latest_));
    }
    return callbacks;
  }

 private:
  mutable std::mutex mutex_;
  Callback latest_ = nullptr;
  std::deque<std::optional<Callback>> waiting_;
  bool stopped_ = false;
};

}  // namespace gsk::tendril
