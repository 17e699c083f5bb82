#include "webview/windows/page/bulletin_window.h"

#include "common/base/log.h"
#include "common/qt/web/web_page.h"
#include "webview/core/delegate.h"
#include "webview/core/event_log.h"
#include "webview/core/reddot/web_version_controller.h"
#include "webview/core/strict_json.h"

namespace gsk::glasswing {
namespace {

constexpr int kGameSchemeEvent = 1;

Json pageProperties(const std::string& type, const QUrl& url) {
  return {{"bulletin_type", type}, {"url", url.toString().toStdString()}};
}

}  // namespace

void logBulletinEvent(const char* name, const std::string& type, const QUrl& url) {
  EventLogAssist::bulletin().logEvent(name, pageProperties(type, url));
}

void logBulletinFailure(const char* name, const std::string& type, const QUrl& url, OpenError error,
                        const char* reason) {
  Json properties = pageProperties(type, url);
  properties["error_code"] = error;
  properties["error_message"] = reason;
  EventLogAssist::bulletin().logEvent(name, properties);
}

QtWebViewInternalWidget::QtWebViewInternalWidget(Delegate& delegate,
                                                 std::chrono::milliseconds readyLimit)
    : PageWindow(delegate, readyLimit) {
  setObjectName("QtWebViewInternalWidget");
}

std::vector<PageMessage> QtWebViewInternalWidget::ownMessages() {
  return {
      {"readBulletin", [this](const Json& data, const Json&) { onReadBulletin(data); },
       "readBulletin Json parsed failed with {error}! Can not find cid?"},
      {"syncInfo",
       [this](const Json& data, const Json& message) {
         onSyncInfo(data, memberOr<std::string>(message, "callback"));
       }},
  };
}

void QtWebViewInternalWidget::onReadBulletin(const Json& data) {
  WebVersionController::instance().MarkBulletinRead(key(), data.get<Bulletin>());
  delegate().OnBulletinSyncInfo(key(), {}, 0);
}

void QtWebViewInternalWidget::onSyncInfo(const Json& data, const std::string& callback) {
  const Json& list = member(data, "onlineList");
  if (!list.is_array()) return LOG_ERROR("openBulletin Json parsed failed with onlineList!");
  const auto popupKey = data.at("key").get<std::string>();
  const auto online = list.get<std::vector<Bulletin>>();
  std::ignore = data.at("updatedAt").get<double>();  // required, though nothing uses it
  const auto popupVersion = data.at("popupVersion").get<int64_t>();

  WebVersionController& state = WebVersionController::instance();
  state.SyncOnlineBulletins(key(), online);
  if (!callback.empty()) page().callFunction(callback, {state.GetReadBulletinList(key())});
  delegate().OnBulletinSyncInfo(key(), popupKey, popupVersion);
}

void QtWebViewInternalWidget::reportResult(std::string json) {
  delegate().OnBulletinCloseCallback(std::move(json));
}

void QtWebViewInternalWidget::reportGameScheme(const std::string& url) {
  delegate().OnBulletinEventCallback(
      compactJson({{"data", {{"url", url}}}, {"eventCode", kGameSchemeEvent}}));
}

void QtWebViewInternalWidget::reportClosed() {
  delegate().OnBulletinClosed(key());
}

void QtWebViewInternalWidget::logMoment(Moment moment) {
  const auto& [preloadType, preloadUrl] = preloadEntry();
  switch (moment) {
    case Moment::PreloadStarted:
      return logBulletinEvent("bulletin_preload_start", preloadType, preloadUrl);
    case Moment::Preloaded:
      return logBulletinEvent("bulletin_preload_success", preloadType, preloadUrl);
    case Moment::Ready:
      return logBulletinEvent("bulletin_open_success", key(), page().url());
    case Moment::GameClose:
      return logBulletinEvent("bulletin_close", key(), page().url());
    default:
      return;
  }
}

void QtWebViewInternalWidget::logFailure(OpenError error) {
  const char* reason = error == OpenError::TimedOut ? "timeout" : "network error";
  if (IsPreloading()) {
    const auto& [type, url] = preloadEntry();
    logBulletinFailure("bulletin_preload_failed", type, url, error, reason);
  } else {
    logBulletinFailure("bulletin_open_failed", key(), page().url(), error, reason);
  }
}

void QtWebViewInternalWidget::logLinkClick(const char* linkType, const std::string& url) {
  EventLogAssist::bulletin().logEvent(
      "link_click", {{"link_type", linkType}, {"bulletin_type", key()}, {"target_url", url}});
}

}  // namespace gsk::glasswing
