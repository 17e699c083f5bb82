#include "webview/windows/page/web_portal_window.h"

#include "common/qt/qt_text.h"
#include "common/qt/web/web_page.h"
#include "webview/core/delegate.h"
#include "webview/core/event_log.h"
#include "webview/core/strict_json.h"

namespace gsk::glasswing {

void logLaunchFailure(const std::string& target, OpenError error, const char* reason) {
  EventLogAssist::webPortal().logEvent(
      "sdk_launch_failed", {{"target", target}, {"error_code", error}, {"error_message", reason}});
}

WebPortalInternalWidget::WebPortalInternalWidget(Delegate& delegate, const std::string& shareFolder,
                                                 std::chrono::milliseconds readyLimit)
    : PageWindow(delegate, readyLimit), share_(toQString(shareFolder)) {
  setObjectName("WebPortalInternalWidget");
}

std::vector<PageMessage> WebPortalInternalWidget::ownMessages() {
  return {
      {"share", std::bind_front(&WebPortalInternalWidget::onPageShare, this), kUnreadableMessage}};
}

void WebPortalInternalWidget::onPageShare(const Json& data, const Json& message) {
  const auto callback = memberOr<std::string>(message, "callback");
  const ImageShare::Result result =
      share_.save(data.value("channel", 0), data.value("fileName", ""), data.value("image", ""));

  Json answer = {{"savedPath", result.savedPath.toStdString()}, {"status", result.status}};
  if (result.status == ImageShare::Status::WriteFailed) answer["errorCode"] = result.errorCode;
  if (!callback.empty()) page().callFunction(callback, {compactJson(answer)});
}

void WebPortalInternalWidget::reportResult(std::string json) {
  delegate().OnWebPortalCloseCallback(std::move(json));
}

void WebPortalInternalWidget::reportGameScheme(const std::string& url) {
  delegate().OnWebPortalSchemeJumpCallback(compactJson({{"url", url}}));
}

void WebPortalInternalWidget::reportClosed() {
  delegate().OnWebPortalClosed();
}

void WebPortalInternalWidget::logMoment(Moment moment) {
  EventLogAssist& events = EventLogAssist::webPortal();
  const Json where = {{"target", key()}, {"target_url", page().url().toString().toStdString()}};
  if (moment == Moment::Opened) {
    events.logEvent("sdk_launch", {{"target", key()}});
  } else if (moment == Moment::ReadyHeard) {
    events.logEvent("sdk_launch_success", where);
  } else if (moment == Moment::GameClose || moment == Moment::PageClose) {
    events.logEvent("sdk_close", where);
  }
}

void WebPortalInternalWidget::logFailure(OpenError error) {
  logLaunchFailure(key(), error, error == OpenError::TimedOut ? "timeout" : "web load failed");
}

void WebPortalInternalWidget::logLinkClick(const char* linkType, const std::string& url) {
  EventLogAssist::webPortal().logEvent(
      "link_click", {{"link_type", linkType}, {"target", key()}, {"target_url", url}});
}

}  // namespace gsk::glasswing
