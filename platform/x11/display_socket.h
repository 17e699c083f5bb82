#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace gsk::x11 {

/** Where a display's name sends a connection, read as libxcb reads it:
 *  `[protocol/][host]:display[.screen]`. A path to a socket is no name to it. */
struct DisplayAddress {
  /** "unix", "tcp", "inet", "inet6", or empty where none is named. */
  std::string protocol;
  /** Empty, or "unix", for the local server. */
  std::string host;
  int display = 0;
  int screen = 0;
};

std::optional<DisplayAddress> parseDisplayName(const std::string& name);

/** A socket connected to the display's server, close-on-exec and non-blocking, tried in the order
 * that libxcb tries them; -1 if none connected before the deadline. It blocks no longer than that,
 * but for the look-up of a host's name. */
int openDisplaySocket(const DisplayAddress& address,
                      std::chrono::steady_clock::time_point deadline);

/** What a server made of a connection's opening. */
struct OpeningAnswer {
  enum class Verdict {
    Accepted,
    /** It answered that it refuses the connection, as it refuses a wrong cookie. */
    Refused,
    /** It had not answered in full by the deadline. */
    Unanswered,
    /** It closed the connection before its answer was whole. */
    Closed,
  };
  Verdict verdict;
  /** Where it refused, the reason that it gave. */
  std::string reason;
};

/** Sends a connected socket's opening, with the credentials given, and reads the server's whole
 *  answer. */
OpeningAnswer exchangeOpening(int socket, std::string_view authorityName,
                              std::string_view authorityData,
                              std::chrono::steady_clock::time_point deadline);

}  // namespace gsk::x11
