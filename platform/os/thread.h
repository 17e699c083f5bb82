#pragma once

#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

// The one way the kit starts a thread. A game may run with a low limit on the user's processes, so
// the system can refuse any thread: that refusal is a value here, which the caller turns into its
// call's failure, never an exception that unwinds through a window's road and takes a result with
// it.
namespace gsk::os {

/** A thread as started, or the system's reason for refusing it. */
struct [[nodiscard]] StartedThread {
  /** Joinable once started; dropping it asks the thread to stop and joins it. */
  std::jthread thread;
  /** The system's words where it refused; empty once the thread runs. */
  std::string refusal;

  explicit operator bool() const { return refusal.empty(); }
};

/** Gives the calling thread the name that the system shows for it (its first 15 bytes). */
void nameThisThread(std::string_view name);

/** Starts `body` on a thread named `name`. `body` takes a `std::stop_token` or nothing; it is moved
 *  into the thread, or destroyed on the caller's thread where the system refuses. */
template <class Body>
StartedThread startThread(std::string_view name, Body body) {
  auto named = [name = std::string(name), body = std::move(body)](std::stop_token stop) mutable {
    nameThisThread(name);
    if constexpr (std::is_invocable_v<Body&, std::stop_token>)
      body(std::move(stop));
    else
      body();
  };
  StartedThread started;
  // The one place where the kit catches a refused thread.
  try {
    started.thread = std::jthread(std::move(named));
  } catch (const std::system_error& error) {
    started.refusal = error.what();
  }
  return started;
}

/** The same for a thread that nobody joins: it ends by itself. True once it runs. */
template <class Body>
StartedThread startDetachedThread(std::string_view name, Body body) {
  StartedThread started = startThread(name, std::move(body));
  if (started) started.thread.detach();
  return started;
}

}  // namespace gsk::os
