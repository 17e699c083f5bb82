#include "bridge/library/process/server/window_forwarding.h"

#include <algorithm>

#include "bridge/library/process/server/server_assist.h"
#include "bridge/library/process/trellis_loader.h"
#include "common/base/guarded.h"
#include "platform/gamewindow/game_link.h"

namespace gsk::tendril {
namespace {

using enum WindowMessage;

// Destroy would be the ninth, but the bridge has stopped by then.
constexpr WindowMessage kForwarded[] = {Move,       Size,         Activate,        SetFocus,
                                        ShowWindow, LeftButtonUp, PositionChanged, RightButtonUp};

void sendWindowMsg(const WindowEvent& event) {
  ICPServerAssist::instance().sendMsg(
      windowMessage(static_cast<uint32_t>(event.message), event.wParam, event.lParam),
      /*queueIfUnconnected=*/false);
}

void wndProc(const WindowEvent& event, const WindowState&) {
  guarded([&] {
    if (event.message == Destroy) ICPServerAssist::instance().stop();
    if (std::ranges::count(kForwarded, event.message) != 0) sendWindowMsg(event);
  });
}

}  // namespace

void watchGameWindow(uint64_t window) {
  // The watch connects to the display on a thread of its own, by the copy taken here.
  GameWindow_KeepEnvironment();
  GameWindow_Watch(window, wndProc);
}

void postWindowMsg(const ProcessMessage& message) {
  const auto id = static_cast<uint32_t>(message.integer("msg"));
  auto* const postMessage = TrellisLoader::instance().postMessage;
  if (id != 0 && postMessage) {
    postMessage(id, message.wideInteger("wParam"), message.wideInteger("lParam"));
  }
}

}  // namespace gsk::tendril
