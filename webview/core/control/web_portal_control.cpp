#include "webview/core/control/web_portal_control.h"

#include "common/base/log.h"
#include "common/qt/qt_text.h"
#include "webview/core/frame_wrapper.h"
#include "webview/windows/page/web_portal_window.h"

namespace gsk::glasswing {

WebPortalControl::WebPortalControl(Delegate& delegate, const ConfigController& config,
                                   GameCallbacks& callbacks)
    : config_(config),
      callbacks_(callbacks),
      window_({.openRefused = "WebPortal webview is working.",
               .preloadRefused = "WebPortal is working.",
               .nothingToClose = "WebPortal is already closed.",
               .nothingToToastIn = "WebPortal is not opened."},
              [&delegate, &config] {
                return new WebPortalInternalWidget(delegate, config.GetDefaultSharePath());
              }) {}

void WebPortalControl::OpenWebPortal(const std::string& target, const std::string& urlParams,
                                     GlasswingStringCallback onResult) {
  LOG_INFO("OpenWebPortal, target: {}", target);
  callbacks_.set(TextResult::WebPortalClose, onResult);

  const QUrl url = config_.GetWebPortalUrl(target, urlParams);
  if (url.isEmpty()) {
    LOG_ERROR("[OpenWebPortal] get url failed");
    callbacks_.deliver(TextResult::WebPortalClose, failureResult(OpenError::NoPage));
    return;
  }
  LOG_ERROR("WebPortal url: {}", url);
  window_.open(
      target, url,
      [this, target] {
        constexpr char kReason[] = "WebPortal is already opened.";
        callbacks_.deliver(TextResult::WebPortalClose,
                           failureResult(OpenError::AlreadyOpen, kReason));
        logLaunchFailure(target, OpenError::AlreadyOpen, kReason);
      },
      [this] {
        callbacks_.deliver(TextResult::WebPortalClose,
                           failureResult(OpenError::LoadFailed, FrameWrapper::kCouldNotStart));
      });
}

void WebPortalControl::CloseWebPortal() {
  LOG_INFO("CloseWebPortal");
  window_.close();
}

void WebPortalControl::PreloadWebPortal() {
  window_.preload(config_.CollectWebPortalPreloads());
}

void WebPortalControl::WebPortalShowWebToast(int level, const std::string& message) {
  LOG_INFO("WebPortalShowWebToast, levle:{}, mag: {}", level, message);
  window_.showToast(level, message);
}

void WebPortalControl::RegisterSchemeJumpListener(GlasswingStringCallback listener) {
  LOG_INFO("RegisterSchemeJumpListener");
  callbacks_.set(TextResult::WebPortalSchemeJump, listener);
}

}  // namespace gsk::glasswing
