#include "webview/core/control/mini_view_control.h"

#include "common/base/crypto.h"
#include "common/base/log.h"
#include "common/qt/qt_text.h"
#include "webview/core/config/config_controller.h"
#include "webview/core/delegate.h"
#include "webview/core/event_log.h"
#include "webview/core/frame_wrapper.h"
#include "webview/core/game_callbacks.h"
#include "webview/core/qt_server_requests.h"
#include "webview/core/strict_json.h"
#include "webview/windows/miniwebview/mini_web_view_config.h"

namespace gsk::glasswing {

void MiniViewControl::MiniWebViewLoad(const std::string& url, const std::string& style,
                                      GlasswingStringCallback onResult) {
  LOG_INFO("Mini WebView style config. {}", style);
  LOG_INFO("Load miniwebview.");
  LOG_DEBUG("Load miniwebview with {}.", url);
  FrameWrapper::workAsynPluginThreadOrRefuse_Trellis(
      [=, this] {
        callbacks_.set(TextResult::MiniWebView, onResult);
        if (isTaken()) {
          refuse();
          EventLogAssist::miniView().logEvent(
              "mini_wv_open_failed", {{"url", url}, {"reason", "miniwebview is already opened"}});
          return;
        }
        MiniWebViewConfig::instance().SetStyleConfig(style);
        open(OpenMode::MiniView, toQString(url));
      },
      [this, onResult] {
        callbacks_.set(TextResult::MiniWebView, onResult);
        delegate_.OnMiniWebViewCallback(
            compactJson({{"code", 1}, {"msg", FrameWrapper::kCouldNotStart}}));
      });
}

void MiniViewControl::MiniWebViewClose() {
  LOG_INFO("Close the miniWebView.");
  FrameWrapper::workAsynPluginThread_Trellis([this] {
    if (view_) return view_->Close();
    LOG_INFO("miniwebview is already closed.");
  });
}

void MiniViewControl::OpenCustomerService(const std::string& roleInformation) {
  const QUrl url = config_.GetCustomerServiceUrl(roleInformation);
  if (url.isEmpty()) {
    LOG_ERROR("[OpenCustomerService] get url failed");
    return delegate_.OnCustomerServiceEventCallback(CustomerServiceEvent::NotOpened);
  }
  FrameWrapper::workAsynPluginThreadOrRefuse_Trellis(
      [this, url] {
        if (isTaken()) {
          return delegate_.OnCustomerServiceEventCallback(CustomerServiceEvent::NotOpened);
        }
        MiniWebViewConfig::instance().ResetStyleConfig();
        open(OpenMode::CustomerService, url.toString(QUrl::FullyEncoded));
      },
      [this] { delegate_.OnCustomerServiceEventCallback(CustomerServiceEvent::NotOpened); });
}

void MiniViewControl::RegisterCustomerServiceCallback(GlasswingIntCallback onEvent) {
  LOG_INFO("RegisterCustomerServiceCallback");
  callbacks_.set(NumberResult::CustomerServiceEvent, onEvent);
}

void MiniViewControl::openForPage(const QUrl& url, QWidget* opener) {
  if (isTaken()) return refuse();
  callbacks_.set(TextResult::MiniWebView, nullptr);
  MiniWebViewConfig::instance().ResetStyleConfig();
  opener_ = opener;
  if (opener_) opener_->hide();
  open(OpenMode::MiniView, url.toString(QUrl::FullyEncoded));
}

void MiniViewControl::release() {
  LOG_INFO("miniwebview closed, set null");
  view_.clear();
  // One that has closed meanwhile has left the overlay's frame and is about to be deleted.
  if (const auto opener = std::exchange(opener_, nullptr); opener && !opener->isWindow()) {
    opener->show();
  }
}

void MiniViewControl::destroy() {
  const auto view = view_;
  if (view) view->Close();
  delete view;
}

void MiniViewControl::AdjustUi() {
  if (view_) view_->AdjustUi();
}

bool MiniViewControl::isTaken() const {
  if (view_) LOG_INFO("miniwebview is already opened.");
  return view_;
}

void MiniViewControl::refuse() {
  delegate_.OnMiniWebViewCallback(
      compactJson({{"code", 1}, {"msg", "miniwebview is already opened."}}));
}

void MiniViewControl::open(OpenMode mode, const QString& url) {
  view_ = new MiniWebViewInternalWidget(delegate_, mode, std::make_shared<FunctionConfig>("{}"));
  view_->loadUrl(url);
}

void MiniViewControl::RequestCustomerServiceUnreadMessageCount(const std::string& roleId,
                                                               GlasswingIntCallback onCount) {
  if (config_.settings().region == "cn") {
    if (onCount) onCount(0);
    return;
  }
  LOG_INFO("RequestCustomerServiceUnreadMessageCount, roleId: {}", roleId);
  callbacks_.set(NumberResult::UnreadMessageCount, onCount);

  const QUrl url = config_.GetUnreadMessageUrl(roleId);
  if (url.isEmpty()) {
    LOG_ERROR("[RequestCustomerServiceUnreadMessageCount] Can not find domain");
    return;
  }
  const std::string apiKey = config_.GetHelpshiftApiKey();
  if (apiKey.empty()) {
    LOG_ERROR("[RequestCustomerServiceUnreadMessageCount] Can not find api key");
    return;
  }
  FrameWrapper::workAsynPluginThreadOrRefuse_Trellis(
      [this, url, apiKey] {
        QtServerRequests request(url);
        request.SetRawHeader("Authorization",
                             QByteArray::fromStdString("Basic " + crypto::base64Encode(apiKey)));
        request.GetAsync([this](const std::string& text) { onUnreadReply(text); });
      },
      // As where the service fails: the last count known.
      [this] { callbacks_.deliver(NumberResult::UnreadMessageCount, unreadCount_); });
}

void MiniViewControl::onUnreadReply(const std::string& text) {
  LOG_INFO("RequestCustomerServiceUnreadMessageCount, ret: {}", text);
  try {
    const Json reply = parseStrictly(text);
    const Json& issue = member(reply, "active_issue");
    if (reply.contains("error")) {
      LOG_ERROR("RequestCustomerServiceUnreadMessageCount, error: {}", compactJson(reply["error"]));
    } else if (issue.contains("unread_messages")) {
      unreadCount_ = issue["unread_messages"].get<int>();
    }
  } catch (const std::exception& error) {
    LOG_ERROR("Something error when parse json str from server. {}, ret: {}", error.what(), text);
    return;
  }
  callbacks_.deliver(NumberResult::UnreadMessageCount, unreadCount_);
}

}  // namespace gsk::glasswing
