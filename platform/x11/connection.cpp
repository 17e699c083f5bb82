#include "platform/x11/connection.h"

#include <X11/Xauth.h>

#include <algorithm>
#include <string>

namespace gsk::x11 {

void settleAuthorityFileName() {
  XauFileName();
}

Connection::Connection() : connection_(xcb_connect(nullptr, &screenNumber_)) {
  if (!*this) return;
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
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
