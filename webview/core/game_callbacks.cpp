#include "webview/core/game_callbacks.h"

#include "common/base/log.h"
#include "webview/core/config/config_controller.h"
#include "webview/core/frame_wrapper.h"

namespace gsk::glasswing {
namespace {

struct Route {
  const char* unsetWarning;
  bool waitsForTick = false;
  const char* announcement = nullptr;
};

// In the order of the enumerations.
constexpr Route kTextRoutes[] = {
    {"Not set bulletin close callback yet!", true},
    {"Not set bulletin event callback yet!", true},
    {"Not set WebPortal close callback yet!", true},
    {"Not set WebPortal scheme jump callback yet!", true},
    {"Not set callback yet!", true, "miniwebview callback"},
    {"Not set callback yet!", false, "pay_webview callback"},
    {"Not set callback yet!"},
};
constexpr Route kNumberRoutes[] = {
    {"Not set unread message count callback yet!"},
    {"Not set customer service event callback yet!"},
};
static_assert(std::size(kTextRoutes) == size_t(TextResult::Count));
static_assert(std::size(kNumberRoutes) == size_t(NumberResult::Count));

template <class Argument>
void call(const Route& route, void (*callback)(Argument), Argument argument) {
  if (route.announcement) LOG_INFO("{}", route.announcement);
  if (callback) {
    callback(argument);
  } else {
    LOG_WARN("{}", route.unsetWarning);
  }
}

}  // namespace

void GameCallbacks::set(TextResult kind, GlasswingStringCallback callback) {
  textCallbacks_[size_t(kind)] = callback;
}

void GameCallbacks::set(NumberResult kind, GlasswingIntCallback callback) {
  numberCallbacks_[size_t(kind)] = callback;
}

void GameCallbacks::deliver(TextResult kind, std::string json) {
  if (kTextRoutes[size_t(kind)].waitsForTick && !config_.settings().disableTickEvent) {
    ticks_.post([this, kind, json = std::move(json)] { postToGame(kind, json); });
  } else {
    postToGame(kind, std::move(json));
  }
}

void GameCallbacks::deliver(NumberResult kind, int value) {
  FrameWrapper::workAsynGameThread_Trellis([this, index = size_t(kind), value] {
    call(kNumberRoutes[index], numberCallbacks_[index].load(), value);
  });
}

void GameCallbacks::postToGame(TextResult kind, std::string json) {
  FrameWrapper::workAsynGameThread_Trellis([this, index = size_t(kind), json = std::move(json)] {
    call(kTextRoutes[index], textCallbacks_[index].load(), json.c_str());
  });
}

}  // namespace gsk::glasswing
