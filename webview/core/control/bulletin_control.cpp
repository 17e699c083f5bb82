#include "webview/core/control/bulletin_control.h"

#include "common/base/log.h"
#include "webview/core/event_log.h"
#include "webview/core/frame_wrapper.h"
#include "webview/windows/page/bulletin_window.h"

namespace gsk::glasswing {

BulletinControl::BulletinControl(Delegate& delegate, const ConfigController& config,
                                 GameCallbacks& callbacks)
    : config_(config),
      callbacks_(callbacks),
      window_({.openRefused = "unique webview is working.",
               .preloadRefused = "unique webview is working.",
               .nothingToClose = "Bulletin is already closed.",
               .nothingToToastIn = "bulletin is not opened."},
              [&delegate] { return new QtWebViewInternalWidget(delegate); }) {}

void BulletinControl::OpenBulletin(const std::string& type, GlasswingStringCallback onResult) {
  LOG_INFO("OpenBulletin, type: {}", type);
  {
    const std::lock_guard lock(mutex_);
    currentType_ = type;
  }
  callbacks_.set(TextResult::BulletinClose, onResult);

  const QUrl url = config_.GetBulletinUrl(type);
  if (url.isEmpty()) {
    LOG_ERROR("OpenBulletin, can not find type: {}", type);
    callbacks_.deliver(TextResult::BulletinClose, failureResult(OpenError::NoPage));
    logBulletinFailure("bulletin_open_failed", type, url, OpenError::NoPage, "wrong type");
    return;
  }
  logBulletinEvent("bulletin_open_request", type, url);
  window_.open(
      type, url,
      [this, type, url] {
        constexpr char kReason[] = "Bulletin is already opened.";
        callbacks_.deliver(TextResult::BulletinClose,
                           failureResult(OpenError::AlreadyOpen, kReason));
        logBulletinFailure("bulletin_open_failed", type, url, OpenError::AlreadyOpen, kReason);
      },
      [this] {
        callbacks_.deliver(TextResult::BulletinClose,
                           failureResult(OpenError::LoadFailed, FrameWrapper::kCouldNotStart));
      });
}

void BulletinControl::CloseBulletin() {
  LOG_INFO("Close Bulletin.");
  window_.close();
}

void BulletinControl::PreloadBulletin() {
  window_.preload(config_.CollectBulletinPreloads());
}

void BulletinControl::ShowWebToast(int level, const std::string& message) {
  LOG_INFO("ShowWebToast, levle:{}, mag: {}", level, message);
  std::unique_lock lock(mutex_);
  const std::string type = currentType_;
  lock.unlock();
  EventLogAssist::bulletin().logEvent("toast_show", {{"bulletin_type", type},
                                                     {"toast_level", std::to_string(level)},
                                                     {"toast_message", message}});
  window_.showToast(level, message);
}

void BulletinControl::RegisterBulletinEventListener(GlasswingStringCallback listener) {
  LOG_INFO("RegisterBulletinEventListener");
  callbacks_.set(TextResult::BulletinEvent, listener);
}

}  // namespace gsk::glasswing
