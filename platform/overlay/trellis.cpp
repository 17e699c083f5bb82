#include "platform/overlay/trellis.h"

#include "common/base/guarded.h"
#include "platform/overlay/overlay.h"

using namespace gsk;
using namespace gsk::trellis;

int init_Trellis(void* gameWindow, Callback onReady, Callback onExit, StatusCallback onStatus,
                 ResizeCallback onResize) {
  const auto window = reinterpret_cast<uintptr_t>(gameWindow);
  return guarded(
      [&] {
        return overlay().init(window, {onReady, onExit, onStatus, onResize});
      },
      kFailed);
}

int initProcess_Trellis(int64_t gameWindow, Callback onReady, Callback onExit,
                        StatusCallback onStatus, ResizeCallback onResize) {
  const Client host{onReady, onExit, onStatus, onResize};
  return guarded([&] { return overlay().runHost(gameWindow, host); }, kFailed);
}

void exit_Trellis() {
  guarded([] { overlay().exit(); });
}

void postMessage_Trellis(uint32_t message, int64_t, int64_t) {
  guarded([&] { overlay().onForwardedMessage(WindowMessage{message}); });
}

void workAsynPluginThread_Trellis(std::function<void()> task) {
  guarded([&] {
    uiThread().guardMainThread();
    uiThread().post(std::move(task));
  });
}

void workAsynPluginThreadOrRefuse_Trellis(std::function<void()> task,
                                          std::function<void()> refuse) {
  guarded([&] {
    uiThread().guardMainThread();
    uiThread().post(std::move(task), std::move(refuse));
  });
}

void workAsynGameThread_Trellis(std::function<void()> task) {
  guarded([&] {
    overlay().isHost() ? uiThread().post(std::move(task)) : GameWindow_Post(std::move(task));
  });
}

void addWidget_Trellis(QWidget* widget, const char* styleSheet) {
  guarded([&] { overlay().addWidget(widget, styleSheet); });
}

void removeWidget_Trellis(QWidget* widget, bool destroy) {
  guarded([&] { overlay().removeWidget(widget, destroy); });
}

void showFrameWindow_Trellis(bool show) {
  guarded([&] { overlay().showFrame(show); });
}

void getGameWindowSize_Trellis(int* height, int* width) {
  const QSize size = overlay().gameSize();
  if (height) *height = size.height();
  if (width) *width = size.width();
}

Config getTrellisConfig_Trellis() {
  return overlay().config;
}

void setTrellisConfig_Trellis(const Config* config) {
  if (config) overlay().config = *config;
}

void startRunMainWnd_Trellis() {
  guarded([] { overlay().runNestedLoop(); });
}

void stopRunMainWnd_Trellis() {
  guarded([] { overlay().stopNestedLoop(); });
}
