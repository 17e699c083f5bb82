#pragma once

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gsk::x11 {

struct Free {
  void operator()(void* reply) const { std::free(reply); }
};

/** A reply or an event; null if the request failed. */
template <class T>
using Reply = std::unique_ptr<T, Free>;

/** Lets the X authority library make the name of its file before Qt connects on a thread of the
 *  kit; the kit's own connections do not use it. It keeps that name in one buffer, which its first
 *  use allocates without a lock: two first connections at once, Qt's and the game's, can free it
 *  under each other. Later uses write the same name into it. Call on the thread of a start call,
 *  before the kit's threads connect; it reads the live environment and asks nothing of the
 *  display. */
void settleAuthorityFileName();

/** Why a connection to the display was not made. */
struct ConnectFailure {
  enum class Kind {
    /** None is named, or the name is not one that libxcb reads. */
    UnreadableName,
    /** Nothing takes connections where the name points. */
    NotThere,
    /** The server took the connection and did not answer in full within the bound. */
    NoAnswer,
    /** The authority file's entry for the server is of a kind that the kit does not speak. */
    UnspokenAuthority,
    /** The server answered that it refuses the connection, as it refuses a wrong cookie. */
    Refused,
    /** The server closed the connection before it had answered in full. */
    Closed,
    /** The server has no screen of the number named. */
    NoSuchScreen,
  };
  Kind kind;
  /** The display, as named. */
  std::string display;
  /** The authority entry's kind, the server's reason for a refusal, or the screen's number. */
  std::string detail;
};

/** What failed, naming the display, as the start of a log line. */
std::string describe(const ConnectFailure& failure);

/** How long the making of a connection may take, from the socket to the server's whole answer. */
inline constexpr std::chrono::milliseconds kConnectBound = std::chrono::seconds(10);

/** A private connection to the display. Unlike Xlib's, its errors never reach a process-wide
 *  handler, so a dead window cannot end the game. Every connection of the kit is made here, so
 *  that its making gives up within the bound on a server that never answers, or stops halfway
 *  through its answer. The bound covers the making only: where a server has answered and then
 *  stops answering, each request waits for as long as it stays so, as the game's own do.
 *
 *  The display's name, and the authority file's, come from the kept environment
 *  (platform/os/environment.h). The name is read as libxcb reads it, and the file's entry for the
 *  server is the one that libxcb would take. The kit answers only with a cookie: where that entry
 *  is of another kind, the connection fails, since Qt's, answering with it, could be refused, and
 *  Qt ends a process whose connection is refused. */
class Connection {
 public:
  /** To the display that the kept environment names. */
  explicit Connection(std::chrono::milliseconds bound = kConnectBound);
  /** Failed where the connection is not made within `bound`. Blocks for as long as that, but for
   *  the look-up of a host's name. */
  explicit Connection(const std::string& display, std::chrono::milliseconds bound = kConnectBound);
  Connection(const Connection&) = delete;
  ~Connection();

  /** False without a display, or once it has gone. Requests then fail harmlessly. */
  explicit operator bool() const { return !xcb_connection_has_error(connection_); }
  /** Why the connection was not made; none where it was, even if it has gone since. */
  const std::optional<ConnectFailure>& failure() const { return failure_; }
  xcb_connection_t* get() const { return connection_; }
  xcb_window_t root() const { return root_; }

  /** `ask(xcb_get_geometry, xcb_get_geometry_reply, window)` */
  template <class Request, class T, class Cookie, class... Arguments>
  Reply<T> ask(Request request, T* (*receive)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
               Arguments... arguments) const {
    xcb_generic_error_t* error = nullptr;
    Reply<T> reply(receive(connection_, request(connection_, arguments...), &error));
    std::free(error);
    return reply;
  }

  xcb_atom_t atom(std::string_view name) const;
  /** A property made of 32-bit numbers; empty if the window lacks it. */
  std::vector<uint32_t> numbers(xcb_window_t window, std::string_view property) const;
  /** Sends the window manager a request about a window. */
  void tellManager(xcb_window_t window, std::string_view type, std::array<uint32_t, 5> data) const;
  /** Returns once the server has handled every request made so far. */
  void sync() const;

  bool hasCompositor() const;

 private:
  int screenNumber_ = 0;
  std::optional<ConnectFailure> failure_;
  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_NONE;
};

}  // namespace gsk::x11
