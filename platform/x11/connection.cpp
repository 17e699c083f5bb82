#include "platform/x11/connection.h"

#include <X11/X.h>
#include <X11/Xauth.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/os/broken_pipe.h"
#include "platform/os/descriptor.h"
#include "platform/os/environment.h"
#include "platform/x11/display_socket.h"

namespace gsk::x11 {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kCookie = "MIT-MAGIC-COOKIE-1";

/** A connection in error, on which every request fails harmlessly. libxcb makes one for a name
 *  that it cannot read, without looking at the environment for another. */
xcb_connection_t* failedConnection() {
  return xcb_connect("-", nullptr);
}

/** The file that libXau would name, from the kept environment rather than the live one. */
std::optional<std::string> authorityFile() {
  if (std::optional<std::string> named = os::environmentValue("XAUTHORITY")) return named;
  const std::optional<std::string> home = os::environmentValue("HOME");
  if (!home) return std::nullopt;
  return *home + (*home == "/" ? "" : "/") + ".Xauthority";
}

struct Peer {
  uint16_t family = FamilyLocal;
  std::string address;
};

/** How the authority file knows the server that the socket reaches, as libxcb tells it: a local
 *  server, over loopback too, by this machine's name. */
std::optional<Peer> peerOf(int socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return std::nullopt;
  }
  Peer peer;
  const auto bytes = [](const auto& field) {
    return std::string(reinterpret_cast<const char*>(&field), sizeof field);
  };
  if (address.ss_family == AF_INET6) {
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&ip)) {
      in_addr v4{};
      std::memcpy(&v4, ip.s6_addr + 12, sizeof v4);
      if (v4.s_addr != htonl(INADDR_LOOPBACK)) peer = {FamilyInternet, bytes(v4)};
    } else if (!IN6_IS_ADDR_LOOPBACK(&ip)) {
      peer = {FamilyInternet6, bytes(ip)};
    }
  } else if (address.ss_family == AF_INET) {
    const in_addr& ip = reinterpret_cast<const sockaddr_in&>(address).sin_addr;
    if (ip.s_addr != htonl(INADDR_LOOPBACK)) peer = {FamilyInternet, bytes(ip)};
  } else if (address.ss_family != AF_UNIX) {
    return std::nullopt;
  }
  if (peer.family == FamilyLocal) {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) return std::nullopt;
    peer.address = host;
  }
  return peer;
}

using AuthorityEntry = std::unique_ptr<Xauth, decltype(&XauDisposeAuth)>;

std::string_view field(const char* data, unsigned short length) {
  return {data, length};
}

/** The kinds of entry that libxcb asks libXau for, in its order: the best first. */
constexpr std::array<std::string_view, 2> kKinds = {"XDM-AUTHORIZATION-1", kCookie};

bool isFor(const Xauth& entry, const Peer& peer, const std::string& display) {
  const bool host =
      entry.family == FamilyWild ||
      (entry.family == peer.family && field(entry.address, entry.address_length) == peer.address);
  const bool number =
      entry.number_length == 0 || field(entry.number, entry.number_length) == display;
  return host && number;
}

/** The entry that libxcb would take for the server, chosen as libXau chooses it for libxcb (the
 *  first entry of the best kind that there is for the server, whatever stands before it), but in
 *  the file that the kept environment names. Entries of other kinds are passed over. */
AuthorityEntry authorityFor(int socket, int display) {
  AuthorityEntry best(nullptr, XauDisposeAuth);
  const std::optional<std::string> file = authorityFile();
  const std::optional<Peer> peer = peerOf(socket);
  // libXau asks whether the real user may read it, for a program that runs as another.
  if (!file || !peer || ::access(file->c_str(), R_OK) != 0) return best;
  const std::unique_ptr<FILE, decltype(&std::fclose)> entries(std::fopen(file->c_str(), "rbe"),
                                                              std::fclose);
  if (!entries) return best;
  const std::string number = std::to_string(display);
  size_t bestKind = kKinds.size();
  while (AuthorityEntry entry{XauReadAuth(entries.get()), XauDisposeAuth}) {
    if (!isFor(*entry, *peer, number)) continue;
    const auto kind = static_cast<size_t>(
        std::ranges::find(kKinds, field(entry->name, entry->name_length)) - kKinds.begin());
    if (kind >= bestKind) continue;
    best = std::move(entry);
    bestKind = kind;
    if (bestKind == 0) break;
  }
  return best;
}

/** Whether the kit can answer with the entry. Only the cookie is in use by servers of today; where
 *  libxcb would answer with another kind, the kit's verdict on the server could differ from Qt's,
 *  and a connection that Qt fails ends its process, so the kit does not connect at all. */
bool spoken(const Xauth* authority) {
  return !authority || field(authority->name, authority->name_length) == kCookie;
}

OpeningAnswer answerWith(int socket, const Xauth* authority, Clock::time_point deadline) {
  if (!authority) return exchangeOpening(socket, "", "", deadline);
  return exchangeOpening(socket, field(authority->name, authority->name_length),
                         field(authority->data, authority->data_length), deadline);
}

/** Why no socket reached the server: none connected before the deadline, or none takes them. */
ConnectFailure::Kind unopened(Clock::time_point deadline) {
  using enum ConnectFailure::Kind;
  return Clock::now() < deadline ? NotThere : NoAnswer;
}

std::optional<ConnectFailure> failureOf(const OpeningAnswer& answer, const std::string& name) {
  using enum ConnectFailure::Kind;
  switch (answer.verdict) {
    case OpeningAnswer::Verdict::Accepted:
      return std::nullopt;
    case OpeningAnswer::Verdict::Refused:
      return ConnectFailure{Refused, name, answer.reason};
    case OpeningAnswer::Verdict::Unanswered:
      return ConnectFailure{NoAnswer, name, {}};
    case OpeningAnswer::Verdict::Closed:
      return ConnectFailure{Closed, name, {}};
  }
  return std::nullopt;
}

/** libxcb sends the opening of a connection itself, and then reads the server's answer with no
 *  bound; nothing that it offers can end that read. So a first connection, of this one's own,
 *  sends its opening and reads the server's whole answer within the bound, and is held while
 *  libxcb makes the connection proper: a server that has just answered in full answers that one
 *  too, and one that resets once its last client has left does not reset meanwhile. Only a server
 *  that stops answering between the two could hold libxcb, as it could at any request after. A
 *  connection that is not made says why in `failure`. */
xcb_connection_t* connectBefore(const std::string& name, Clock::time_point deadline, int& screen,
                                std::optional<ConnectFailure>& failure) {
  using enum ConnectFailure::Kind;
  const auto failed = [&](ConnectFailure::Kind kind, std::string detail = {}) {
    failure = ConnectFailure{kind, name, std::move(detail)};
    return failedConnection();
  };
  const std::optional<DisplayAddress> address = parseDisplayName(name);
  if (!address) return failed(UnreadableName);
  screen = address->screen;
  const os::Descriptor first(openDisplaySocket(*address, deadline));
  if (!first) return failed(unopened(deadline));
  const AuthorityEntry authority = authorityFor(first.get(), address->display);
  if (!spoken(authority.get())) {
    return failed(UnspokenAuthority, std::string(field(authority->name, authority->name_length)));
  }
  failure = failureOf(answerWith(first.get(), authority.get(), deadline), name);
  if (failure) return failedConnection();
  const int socket = openDisplaySocket(*address, deadline);
  if (socket < 0) return failed(unopened(deadline));
  xcb_auth_info_t info{};
  if (authority) {
    info = {.namelen = authority->name_length,
            .name = authority->name,
            .datalen = authority->data_length,
            .data = authority->data};
  }
  // libxcb writes with no flag against the signal, to a server that may have dropped it already.
  const os::QuietBrokenPipes quiet;
  xcb_connection_t* const made = xcb_connect_to_fd(socket, authority ? &info : nullptr);
  // The server that had just answered in full went, as one does when it resets.
  if (xcb_connection_has_error(made)) failure = ConnectFailure{Closed, name, {}};
  return made;
}

}  // namespace

std::string describe(const ConnectFailure& failure) {
  const std::string& display = failure.display;
  switch (failure.kind) {
    using enum ConnectFailure::Kind;
    case UnreadableName:
      return display.empty()
                 ? "no display is named"
                 : "the display's name \"" + display + "\" is not one that libxcb reads";
    case NotThere:
      return "cannot connect to the display " + display + ", which nothing serves";
    case NoAnswer:
      return "the display " + display + " does not answer";
    case UnspokenAuthority:
      return "the authority file's entry for the display " + display + " is of the kind " +
             failure.detail + ", which the kit does not speak";
    case Refused:
      return "the display " + display + " refuses the connection" +
             (failure.detail.empty() ? "" : " (\"" + failure.detail + "\")");
    case Closed:
      return "the display " + display + " closed the connection before it answered";
    case NoSuchScreen:
      return "the display " + display + " has no screen " + failure.detail;
  }
  return "cannot connect to the display " + display;
}

void settleAuthorityFileName() {
  XauFileName();
}

Connection::Connection(std::chrono::milliseconds bound)
    : Connection(os::environmentValue("DISPLAY").value_or(""), bound) {}

Connection::Connection(const std::string& display, std::chrono::milliseconds bound)
    : connection_(connectBefore(display, Clock::now() + bound, screenNumber_, failure_)) {
  if (!*this) return;
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  if (screenNumber_ < 0 || screenNumber_ >= screens.rem) {
    failure_ =
        ConnectFailure{ConnectFailure::Kind::NoSuchScreen, display, std::to_string(screenNumber_)};
    xcb_disconnect(std::exchange(connection_, failedConnection()));
    return;
  }
  for (int skipped = 0; skipped < screenNumber_; ++skipped) xcb_screen_next(&screens);
  root_ = screens.data->root;
}

Connection::~Connection() {
  xcb_disconnect(connection_);
}

xcb_atom_t Connection::atom(std::string_view name) const {
  const auto reply = ask(xcb_intern_atom, xcb_intern_atom_reply, false, name.size(), name.data());
  return reply ? reply->atom : XCB_NONE;
}

std::vector<uint32_t> Connection::numbers(xcb_window_t window, std::string_view property) const {
  constexpr uint32_t kMostNumbers = 1024;
  const auto reply = ask(xcb_get_property, xcb_get_property_reply, false, window, atom(property),
                         XCB_GET_PROPERTY_TYPE_ANY, 0, kMostNumbers);
  if (!reply || reply->format != 32) return {};
  const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return {first, first + reply->value_len};
}

void Connection::tellManager(xcb_window_t window, std::string_view type,
                             std::array<uint32_t, 5> data) const {
  xcb_client_message_event_t message{
      .response_type = XCB_CLIENT_MESSAGE, .format = 32, .window = window, .type = atom(type)};
  std::ranges::copy(data, message.data.data32);
  xcb_send_event(connection_, false, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  sync();
}

void Connection::sync() const {
  ask(xcb_get_input_focus, xcb_get_input_focus_reply);
}

bool Connection::hasCompositor() const {
  const auto reply = ask(xcb_get_selection_owner, xcb_get_selection_owner_reply,
                         atom("_NET_WM_CM_S" + std::to_string(screenNumber_)));
  return reply && reply->owner != XCB_NONE;
}

}  // namespace gsk::x11
