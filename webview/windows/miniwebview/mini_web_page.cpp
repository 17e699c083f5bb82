#include "webview/windows/miniwebview/mini_web_page.h"

#include <algorithm>

#include <QRegularExpression>

#include "common/base/log.h"
#include "common/base/url.h"
#include "common/qt/qt_text.h"
#include "webview/core/strict_json.h"
#include "webview/windows/miniwebview/mini_web_view_config.h"
#include "webview/windows/miniwebview/new_window.h"

namespace gsk::glasswing {
namespace {

bool isListed(const QUrl& url, const std::vector<std::string>& patterns) {
  return std::ranges::any_of(patterns, [&](const std::string& pattern) {
    const QRegularExpression expression(toQString(pattern));
    return expression.isValid() && expression.match(url.toString()).hasMatch();
  });
}

}  // namespace

void MiniWebViewJsBridge::SendMsgToNative(const QString& msgType, const QString& msgBody) {
  LOG_INFO("msgType:{}", msgType);
  LOG_DEBUG("body:{}", msgBody);
}

MiniWebPage::MiniWebPage(std::shared_ptr<const FunctionConfig> switches, QObject* parent)
    : WebPage(parent), switches_(std::move(switches)) {
  new MiniWebViewJsBridge(this, messages());
}

std::vector<PageMessage> MiniWebPage::messages() {
  const auto openOutside = [this](const Json& data, const Json&) {
    emit miniPageOpenExternalBrowser(QUrl(toQString(data.at("url").get<std::string>())));
  };
  return {
      {"openExternalBrowser", openOutside},
      {"openIM", openOutside},
      {"getIMParams",
       [this](const Json&, const Json& message) {
         const auto callback = memberOr<std::string>(message, "callback");
         if (allowsPrivileged("getIMParams")) emit miniPageGetIMParams(callback);
       }},
      {"uploadLog",
       [this](const Json& data, const Json& message) {
         const auto callback = memberOr<std::string>(message, "callback");
         if (allowsPrivileged("uploadLog")) emit miniPageUploadLog(compactJson(data), callback);
       }},
      {"setCursorVisible",
       [this](const Json& data, const Json&) {
         emit miniPageSetCursorVisible(data.at("value").get<bool>());
       }},
  };
}

bool MiniWebPage::allowsNavigation(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!isMainFrame || type != NavigationTypeLinkClicked || !switches_->getEnableBlackList() ||
      !isListed(url, MiniWebViewConfig::instance().GetUrlLists().blackList)) {
    return true;
  }
  emit miniPageOpenExternalBrowser(url);
  return false;
}

QWebEnginePage* MiniWebPage::createWindow(WebWindowType type) {
  if (type == WebBrowserBackgroundTab) return nullptr;
  return catchNewWindow(this, [this](const QUrl& url) { routeNewWindow(url); });
}

void MiniWebPage::routeNewWindow(const QUrl& url) {
  // A load that we start is not held to a page's limits, so it takes web addresses only.
  const bool web = isWebAddress(url.toEncoded().toStdString());
  if (web && !switches_->getEnableNewTab()) {
    load(url);
  } else if (web && switches_->getEnableWhiteList() &&
             isListed(url, MiniWebViewConfig::instance().GetUrlLists().whiteList)) {
    emit pageOpenWebView2(url);
  } else {
    emit miniPageOpenExternalBrowser(url);
  }
}

}  // namespace gsk::glasswing
