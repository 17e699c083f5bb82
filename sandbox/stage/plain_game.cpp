#include "sandbox/stage/plain_game.h"

#include <atomic>
#include <vector>

#include "gsk/game_window.h"
#include "platform/gamewindow/game_link.h"
#include "platform/overlay/trellis.h"
#include "platform/x11/connection.h"

namespace gsk::sandbox {

class PlainGame::Window {
 public:
  Window(int width, int height) {
    if (!x) return;
    id = xcb_generate_id(x.get());
    const uint32_t colour = kColour.red << 16 | kColour.green << 8 | kColour.blue;
    xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, id, x.root(), 0, 0, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL,
                      &colour);
    xcb_map_window(x.get(), id);
    x.sync();
  }

  void configure(uint16_t fields, int first, int second) const {
    const int values[] = {first, second};
    xcb_configure_window(x.get(), id, fields, values);
    x.sync();
  }

  x11::Connection x;
  xcb_window_t id = 0;
};

PlainGame::PlainGame(Stage& stage, int width, int height)
    : stage_(stage),
      gameWindow_(stage.load("GameWindow")),
      window_(std::make_unique<Window>(width, height)) {
  if (window() != 0) awaitVisible(true);
  GSK_ENTRY(gameWindow_, GameWindow_Attach)(window());
  whileWaiting([this] { pump(); });
}

PlainGame::~PlainGame() {
  whileWaiting(nullptr);
  // It goes with the process, kept where the leak checker can see that it is not lost.
  // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): without memory the game ends anyway
  static auto* const kept = new std::vector<std::unique_ptr<Window>>;
  kept->push_back(std::move(window_));
}

uint64_t PlainGame::window() const {
  return window_->id;
}

Rect PlainGame::bounds() const {
  WindowState state;
  GSK_ENTRY(gameWindow_, GameWindow_Query)(window(), &state);
  return {state.x, state.y, state.width, state.height};
}

void PlainGame::awaitVisible(bool visible) const {
  await("the game's window to come or go", [&] {
    WindowState state;
    GSK_ENTRY(gameWindow_, GameWindow_Query)(window(), &state);
    return state.visible == visible;
  });
}

void PlainGame::pump() {
  for (const auto& step : frameSteps_) step();
  quitRequested_ = GSK_ENTRY(gameWindow_, GameWindow_Pump)() == 1;
}

void PlainGame::everyFrame(std::function<void()> step) {
  frameSteps_.push_back(std::move(step));
}

void PlainGame::onUiThread(const std::function<void()>& task) {
  const auto done = std::make_shared<std::atomic<bool>>(false);
  GSK_ENTRY(stage_.load("Trellis"), workAsynPluginThread_Trellis)
  ([task, done] {
    task();
    *done = true;
  });
  await("a task on the UI thread", [&] { return done->load(); });
}

void PlainGame::move(int x, int y) {
  const Rect before = bounds();
  window_->configure(XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, x, y);
  await("the game's window to move", [&] { return bounds() != before; });
}

void PlainGame::resize(int width, int height) {
  window_->configure(XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, width, height);
  await("the game's new size",
        [&] { return bounds().width == width && bounds().height == height; });
}

void PlainGame::minimise() {
  constexpr uint32_t kIconicState = 3;
  window_->x.tellManager(window(), "WM_CHANGE_STATE", {kIconicState});
  awaitVisible(false);
}

void PlainGame::restore() {
  constexpr uint32_t kFromTaskBar = 2;
  window_->x.tellManager(window(), "_NET_ACTIVE_WINDOW", {kFromTaskBar});
  awaitVisible(true);
}

void PlainGame::closeWindow() {
  GSK_ENTRY(gameWindow_, GameWindow_Detach)();
  xcb_destroy_window(window_->x.get(), window());
  window_->x.sync();
}

}  // namespace gsk::sandbox
