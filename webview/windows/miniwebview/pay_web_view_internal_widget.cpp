#include "webview/windows/miniwebview/pay_web_view_internal_widget.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <QWebEngineHistory>

#include "common/base/log.h"
#include "common/qt/qt_text.h"
#include "webview/core/delegate.h"
#include "webview/core/frame_wrapper.h"
#include "webview/windows/miniwebview/pay_cef_view.h"

namespace gsk::glasswing {
namespace {

constexpr ThemePair kThemes{
    .dark = {.name = "dark", .background = "#292929", .titleBar = "#141414", .text = "#FFFFFF"},
    .light = {.name = "light", .background = "#E5E4E5", .titleBar = "#E5E4E5", .text = "#141414"},
};

// A payment takes as long as it takes, and a provider's own error page tells the player more than
// ours would.
constexpr LoadStates::Options kLoading{.coverEveryLoad = false, .showErrorDocuments = true};

}  // namespace

PayWebViewInternalWidget::PayWebViewInternalWidget(Delegate& controller, OpenMode mode,
                                                   std::shared_ptr<const FunctionConfig> switches)
    : TitleBarWindow(new PayCefView, kThemes, kLoading),
      controller_(controller),
      mode_(mode),
      switches_(std::move(switches)) {
  using Self = PayWebViewInternalWidget;
  setObjectName("PayWebViewInternalWidget");
  connect(titleBar(), &TitleBar::clicked, this, &Self::onButtonClicked);
  connect(browser(), &PayCefView::addressChanged, this, &Self::onAddressChanged);
  connect(browser(), &PayCefView::newBrowserTriggered, this, &Self::onCreateNewBrowser);
  connect(browser(), &PayCefView::closeFromWeb, this, &Self::Close);
  connect(browser(), &PayCefView::titleChanged, this, [this](const QString& title) {
    if (loadStates()->state() != LoadStates::State::Failed) showTitle(title);
  });
}

PayCefView* PayWebViewInternalWidget::browser() const {
  return static_cast<PayCefView*>(view());
}

void PayWebViewInternalWidget::loadUrl(const QString& url) {
  LOG_INFO("Load url {}", url);
  if (url.isEmpty()) return fail("url is empty");
  if (mode_ == OpenMode::First) {
    loadStates()->load(QUrl(url));
  } else {
    // A page chose this address, so it is no entry origin.
    loadStates()->beginLoading();
    browser()->load(QUrl(url));
  }
  FrameWrapper::addWidget_Trellis(this);
}

void PayWebViewInternalWidget::setHtml(const QString& html) {
  if (html.isEmpty()) return fail("html is empty");
  loadStates()->beginLoading();
  browser()->navigateToString(html);
  FrameWrapper::addWidget_Trellis(this);
}

void PayWebViewInternalWidget::reportClosed(const std::string& json, Ending) {
  if (mode_ == OpenMode::First) {
    LOG_INFO("Destroy the pvwebview");
    controller_.OnPvWebViewClosed();
    controller_.OnPvWebViewCallback(json);
  } else {
    LOG_INFO("Destroy the pvwebview2");
    controller_.OnPvWebView2Closed();
  }
}

void PayWebViewInternalWidget::onButtonClicked(TitleBar::Action action) {
  if (action == TitleBar::Action::Reload) {
    loadStates()->retry();
  } else if (action == TitleBar::Action::Back && browser()->history()->canGoBack()) {
    browser()->back();
  } else {
    Close();
  }
}

void PayWebViewInternalWidget::onAddressChanged(const QString& url) {
  const std::string address = url.toStdString();
  const auto occurs = [&](const std::string& pattern) {
    return address.find(pattern) != std::string::npos;
  };
  if (isClosed() || std::ranges::none_of(blockPatterns_, occurs)) return;
  browser()->stop();
  if (mode_ == OpenMode::First)
    controller_.OnPvWebViewBlockCallback(compactJson({{"url", address}}));
  Close();
}

void PayWebViewInternalWidget::onCreateNewBrowser(const QUrl& url) {
  if (isClosed()) return;
  if (mode_ == OpenMode::First) {
    controller_.OnOpenPvWebView2(url);
  } else {
    browser()->load(url);
  }
}

}  // namespace gsk::glasswing
