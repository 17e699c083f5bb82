#include "webview/windows/page/page_window.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "common/base/log.h"
#include "common/base/url.h"
#include "common/qt/qt_text.h"
#include "webview/core/delegate.h"
#include "webview/core/event_log.h"
#include "webview/core/frame_wrapper.h"
#include "webview/windows/loading/loading_animation_container.h"
#include "webview/windows/page/qt_web_view.h"
#include "webview/windows/page_cursor.h"

namespace gsk::glasswing {
namespace {

constexpr int kFadeInMs = 230;
constexpr const char* kToastLevels[] = {"info", "warn", "error"};

}  // namespace

std::string failureResult(OpenError error, const char* reason) {
  Json result = {{"code", 1}, {"errorCode", error}};
  if (reason) result["msg"] = reason;
  return compactJson(result);
}

PageWindow::PageWindow(Delegate& delegate, std::chrono::milliseconds readyLimit)
    : delegate_(delegate), cursor_(new PageCursor(this)) {
  setStyleSheet("background-color:transparent");
  (new QVBoxLayout(this))->setContentsMargins({});
  readyTimer_.setSingleShot(true);
  // A coarse timer may end the wait for the page a twentieth early.
  readyTimer_.setTimerType(Qt::PreciseTimer);
  readyTimer_.setInterval(readyLimit);
  connect(&readyTimer_, &QTimer::timeout, this, &PageWindow::onTimeout);
}

PageWindow::~PageWindow() {
  // A dying page may still signal, and by then this is no longer a PageWindow.
  if (view_) view_->disconnect(this);
  dismissLoadingAnimation();
}

WebPage& PageWindow::page() const {
  return *view_->webPage();
}

void PageWindow::createView() {
  LOG_DEBUG("Init the webview");
  if (view_) view_->disconnect(this);
  delete view_;
  view_ = new QtWebView(this);
  view_->setObjectName("webEngineView");
  view_->hide();
  layout()->addWidget(view_);
  new VoVoZarede(&page(), pageMessages());
  connect(view_, &QtWebView::loadStarted, this, &PageWindow::onLoadStarted);
  connect(view_, &QtWebView::urlChanged, this, &PageWindow::onUrlChanged);
  connect(view_, &QtWebView::loadFinished, this, &PageWindow::onLoadFinished);
  connect(&page(), &WebPage::crashed, this, [this] { fail(OpenError::LoadFailed); });
}

std::vector<PageMessage> PageWindow::pageMessages() {
  const auto link = [this](void (PageWindow::*open)(const std::string&)) {
    return [this, open](const Json& data, const Json&) { (this->*open)(data.at("url")); };
  };
  std::vector<PageMessage> messages = {
      {"close", [this](const Json&, const Json&) { onClosedWebview(); }},
      {"ready", [this](const Json&, const Json&) { onWebviewReady(); }},
      {"event", [this](const Json& data, const Json&) { onWebviewEvent(data); }},
      {"openGameScheme", link(&PageWindow::onOpenGameScheme)},
      {"openExternalBrowser", link(&PageWindow::onOpenExternalBrowser)},
      {"openMiniWebView", link(&PageWindow::onOpenMiniWebView)},
      {"setCursorVisible",
       [this](const Json& data, const Json&) { cursor_->setVisible(data.at("value")); }},
  };
  for (PageMessage& own : ownMessages()) messages.push_back(std::move(own));
  return messages;
}

void PageWindow::Preload(PreloadList pages) {
  createView();
  view_->SetJavaScriptEnabled(false);
  preloadQueue_ = std::move(pages);
  preloadNext();
}

void PageWindow::preloadNext() {
  if (preloadQueue_.empty()) return;
  preloadEntry_ = std::move(preloadQueue_.front());
  preloadQueue_.pop_front();
  logMoment(Moment::PreloadStarted);
  loadUnderWay_ = true;
  restartReadyTimer();
  view_->load(preloadEntry_.url);
}

void PageWindow::Open(const std::string& key, const QUrl& url) {
  // The engine would report the end of an interrupted preload like a failure of the new load.
  if (!view_ || loadUnderWay_) createView();
  opened_ = true;
  key_ = key;
  logMoment(Moment::Opened);

  loadingAnimation_ = LoadingAnimationContainer::StartAnimation();
  FrameWrapper::addWidget_Trellis(this);
  // Layouts pass over a hidden widget, and the page should be laid out once, at its real size.
  view_->resize(size());
  view_->SetJavaScriptEnabled(true);
  restartReadyTimer();
  page().loadEntry(url);
}

void PageWindow::Close() {
  if (IsPreloading()) return LOG_WARN("User want to close when preloading! But not work!");
  logMoment(Moment::GameClose);
  close();
}

void PageWindow::ShowWebToast(int level, const std::string& message) {
  if (level < 0 || level >= std::ssize(kToastLevels)) {
    return LOG_ERROR("ShowWebToast, Wrong level: {}", level);
  }
  page().callFunction("GWING.API.toast",
                      {ScriptValue::json({{"message", message}, {"type", kToastLevels[level]}})});
}

void PageWindow::onLoadStarted() {
  LOG_INFO("Start loading");
  loadUnderWay_ = true;
  restartReadyTimer();
}

void PageWindow::onUrlChanged() {
  LOG_INFO("Web Url is changed!");
  loadFailed_ = false;
  restartReadyTimer();
}

void PageWindow::restartReadyTimer() {
  if (state_ == State::Loading && !loadedOnce_) readyTimer_.start();
}

void PageWindow::onLoadFinished(bool ok) {
  loadUnderWay_ = false;
  if (state_ == State::Closed) return;
  if (IsPreloading()) {
    if (ok) logMoment(Moment::Preloaded);
    return preloadNext();
  }
  LOG_INFO("End loading with {}", ok);
  loadFailed_ = !ok;
  loadedOnce_ |= ok;
  if (!loadedOnce_ && state_ == State::Loading) fail(OpenError::LoadFailed);
}

void PageWindow::onTimeout() {
  LOG_WARN("Load web timeout!");
  fail(OpenError::TimedOut);
}

void PageWindow::fail(OpenError error) {
  if (state_ == State::Closed) return;
  LOG_ERROR("Handle load error!");
  failure_ = error;
  logFailure(error);
  close();
}

void PageWindow::onWebviewReady() {
  LOG_INFO("Get ready signal from web!");
  logMoment(Moment::ReadyHeard);
  if (loadFailed_ || state_ == State::Closed || IsPreloading()) return;
  LOG_INFO("Really ready now.");
  readyTimer_.stop();
  if (state_ == State::Loading) showPage();
  logMoment(Moment::Ready);
}

void PageWindow::showPage() {
  LOG_INFO("Show webview.");
  state_ = State::Shown;
  dismissLoadingAnimation();

  auto* effect = new QGraphicsOpacityEffect(view_);
  view_->setGraphicsEffect(effect);
  auto* fade = new QPropertyAnimation(effect, "opacity", view_);
  fade->setDuration(kFadeInMs);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  // Left in place, the effect would copy every frame of the page.
  connect(fade, &QPropertyAnimation::finished, view_,
          [this] { view_->setGraphicsEffect(nullptr); });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
  view_->show();
  view_->setFocus(Qt::OtherFocusReason);
}

void PageWindow::dismissLoadingAnimation() {
  if (loadingAnimation_) loadingAnimation_->StartCloseAnimation();
  loadingAnimation_.clear();
}

void PageWindow::onClosedWebview() {
  if (state_ == State::Closed) return;
  LOG_INFO("Get close signal from web! Close the webview");
  logMoment(Moment::PageClose);
  close();
}

// Every ending comes through here. The window leaves its slot before the game can have the result,
// so the game may open the next page from its callback.
void PageWindow::closeEvent(QCloseEvent*) {
  if (std::exchange(state_, State::Closed) == State::Closed) return;
  LOG_INFO("Destroy the webview");
  readyTimer_.stop();
  dismissLoadingAnimation();
  FrameWrapper::removeWidget_Trellis(this);
  reportClosed();
  if (opened_) reportResult(failure_ ? failureResult(*failure_) : R"({"code":0})");
}

void PageWindow::onWebviewEvent(const Json& data) {
  if (!data.contains("eventName") || !data.contains("property")) return;
  const auto name = data.at("eventName").get<std::string>();
  Json properties = Json::object();
  for (const auto& [key, value] : data.at("property").items()) {
    if (value.is_primitive() && !value.is_null()) properties[key] = value;
  }
  if (opened_) delegate_.OnLogEvent(name, eventText(properties));
}

void PageWindow::onOpenExternalBrowser(const std::string& url) {
  logLinkClick("external", url);
  if (outsideLinks_.admits(url)) delegate_.OnOpenExternalBrowser(QUrl(toQString(url)));
}

void PageWindow::onOpenMiniWebView(const std::string& url) {
  logLinkClick("mini_webview", url);
  const QUrl address(toQString(url));
  if (!isWebAddress(address.toEncoded().toStdString())) {
    return LOG_WARN("the mini web view takes http and https only, not {}", url);
  }
  delegate_.OnOpenMiniWebView(address);
}

void PageWindow::onOpenGameScheme(const std::string& url) {
  logLinkClick("game_scheme", url);
  reportGameScheme(url);
}

}  // namespace gsk::glasswing
