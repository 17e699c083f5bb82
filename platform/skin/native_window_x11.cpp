#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/skin/native_window.h"

namespace gsk::skin {
namespace {

template <class Reply>
auto owned(Reply* reply) {
  return std::unique_ptr<Reply, void (*)(void*)>(reply, std::free);
}

/** A connection beside Qt's, so that an error about a vanished game window stays here. */
class Display {
 public:
  static const Display& instance() {
    static const Display display;
    return display;
  }

  xcb_atom_t atom(const std::string& name) const {
    const auto reply =
        owned(xcb_intern_atom_reply(x, xcb_intern_atom(x, false, name.size(), name.data()), {}));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  template <class Element>
  std::vector<Element> property(xcb_window_t window, const std::string& name) const {
    constexpr uint32_t kMostWords = 4096;
    const auto request =
        xcb_get_property(x, false, window, atom(name), XCB_ATOM_ANY, 0, kMostWords);
    const auto reply = owned(xcb_get_property_reply(x, request, nullptr));
    if (!reply) return {};
    const auto* first = static_cast<const Element*>(xcb_get_property_value(reply.get()));
    return {first, first + xcb_get_property_value_length(reply.get()) / sizeof(Element)};
  }

  /** Waits until the server has carried out a request, and drops its error. */
  void settle(xcb_void_cookie_t request) const { std::free(xcb_request_check(x, request)); }

  int screen = 0;
  xcb_connection_t* const x = xcb_connect(nullptr, &screen);
  xcb_window_t root = XCB_NONE;

 private:
  Display() {
    if (xcb_connection_has_error(x)) return;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screen; ++i) xcb_screen_next(&screens);
    root = screens.data->root;
  }
};

}  // namespace

std::optional<QRect> windowBounds(WindowId window) {
  const Display& display = Display::instance();
  xcb_connection_t* x = display.x;
  const auto state =
      owned(xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr));
  if (!state || state->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
  const auto size = owned(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
  const auto corner = owned(xcb_translate_coordinates_reply(
      x, xcb_translate_coordinates(x, window, display.root, 0, 0), nullptr));
  if (!size || !corner) return std::nullopt;
  return QRect(corner->dst_x, corner->dst_y, size->width, size->height);
}

void activateWindow(WindowId window) {
  if (!window) return;
  // Window managers refuse the focus to a program that the player is not using, but not to a pager.
  constexpr uint32_t kFromPager = 2;
  const Display& display = Display::instance();
  const xcb_client_message_event_t message{.response_type = XCB_CLIENT_MESSAGE,
                                           .format = 32,
                                           .window = static_cast<xcb_window_t>(window),
                                           .type = display.atom("_NET_ACTIVE_WINDOW"),
                                           .data = {.data32 = {kFromPager, XCB_CURRENT_TIME}}};
  display.settle(xcb_send_event_checked(
      display.x, false, display.root,
      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
      reinterpret_cast<const char*>(&message)));
}

WindowId findWindow(std::string_view windowClass) {
  const Display& display = Display::instance();
  for (const auto window : display.property<xcb_window_t>(display.root, "_NET_CLIENT_LIST")) {
    const auto role = display.property<char>(window, "WM_WINDOW_ROLE");
    if (std::string_view(role.data(), role.size()) == windowClass) return window;
  }
  return 0;
}

bool screenBlends() {
  const Display& display = Display::instance();
  const xcb_atom_t compositor = display.atom("_NET_WM_CM_S" + std::to_string(display.screen));
  const auto reply = owned(xcb_get_selection_owner_reply(
      display.x, xcb_get_selection_owner(display.x, compositor), nullptr));
  return reply && reply->owner != XCB_NONE;
}

// An invisible child that covers the window at any size and passes nothing on to it.
InputBlock::InputBlock(WindowId window) {
  const Display& display = Display::instance();
  if (!window || window == display.root) return;
  constexpr uint32_t kBlocked =
      XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
  cover_ = xcb_generate_id(display.x);
  display.settle(xcb_create_window_checked(display.x, 0, cover_, window, 0, 0, INT16_MAX, INT16_MAX,
                                           0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                                           XCB_CW_DONT_PROPAGATE, &kBlocked));
  display.settle(xcb_map_window_checked(display.x, cover_));
}

InputBlock::~InputBlock() {
  const Display& display = Display::instance();
  if (cover_) display.settle(xcb_destroy_window_checked(display.x, cover_));
}

}  // namespace gsk::skin
