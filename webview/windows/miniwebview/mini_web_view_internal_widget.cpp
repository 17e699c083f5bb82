#include "webview/windows/miniwebview/mini_web_view_internal_widget.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWebEngineHistory>

#include "common/base/log.h"
#include "common/qt/qt_text.h"
#include "common/qt/web/web_view.h"
#include "webview/core/delegate.h"
#include "webview/core/event_log.h"
#include "webview/core/frame_wrapper.h"
#include "webview/windows/miniwebview/mini_web_page.h"
#include "webview/windows/page_cursor.h"
#include "webview/windows/web_profile.h"

namespace gsk::glasswing {
namespace {

using Action = TitleBar::Action;

constexpr ThemePair kThemes{
    .dark = {.name = "dark", .background = "#313131", .titleBar = "#1F1F1F", .text = "#FFFFFF"},
    .light = {.name = "light", .background = "#F2F2F4", .titleBar = "#FFFFFF", .text = "#141414"},
};

constexpr std::pair<GamepadButton, Action> kGamepadActions[] = {
    {GamepadButton::L1, Action::Back},
    {GamepadButton::Y, Action::Reload},
    {GamepadButton::B, Action::Close},
};

WebView* makeView(std::shared_ptr<const FunctionConfig> switches) {
  prepareWebProfile();
  auto* view = new WebView;
  view->setWebPage(new MiniWebPage(std::move(switches), view));
  view->page()->setBackgroundColor(Qt::transparent);
  return view;
}

std::string textOf(const QUrl& url) {
  return url.toString().toStdString();
}

}  // namespace

MiniWebViewInternalWidget::MiniWebViewInternalWidget(Delegate& controller, OpenMode mode,
                                                     std::shared_ptr<const FunctionConfig> switches,
                                                     std::chrono::milliseconds loadTimeout)
    : TitleBarWindow(makeView(std::move(switches)), kThemes,
                     {.timeout = loadTimeout, .hideViewWhileLoading = true}),
      controller_(controller),
      mode_(mode) {
  setObjectName("MiniWebViewInternalWidget");
  connectPage(static_cast<MiniWebPage*>(view()->page()));
  connectInput();
  HandleInitController();
}

void MiniWebViewInternalWidget::connectPage(MiniWebPage* page) {
  using Self = MiniWebViewInternalWidget;
  connect(page, &MiniWebPage::miniPageGetIMParams, this, &Self::onGetIMParams);
  connect(page, &MiniWebPage::miniPageUploadLog, this, &Self::onUploadLog);
  connect(page, &MiniWebPage::miniPageSetCursorVisible, new PageCursor(this),
          &PageCursor::setVisible);
  connect(page, &MiniWebPage::miniPageOpenExternalBrowser, this, [this](const QUrl& url) {
    if (outsideLinks_.admits(url.toEncoded().toStdString())) {
      controller_.OnOpenExternalBrowser(url);
    }
  });
  connect(page, &MiniWebPage::pageOpenWebView2, this,
          [this](const QUrl& url) { controller_.OnOpenPvWebView2(url); });
  connect(
      page, &MiniWebPage::crashed, this, [this] { fail("page crashed"); }, Qt::QueuedConnection);

  connect(page, &MiniWebPage::titleChanged, this, [this](const QString& title) {
    if (loadStates()->state() != LoadStates::State::Shown) showTitle(title);
  });
  connect(page, &MiniWebPage::urlChanged, this, [this](const QUrl& url) {
    if (!isClosed()) EventLogAssist::miniView().logEvent("wv_page_nav", {{"url", textOf(url)}});
  });
}

void MiniWebViewInternalWidget::connectInput() {
  using Self = MiniWebViewInternalWidget;
  connect(view(), &WebView::webKeyPressed, this, &Self::onKeyPressed);
  connect(view(), &WebView::webMousePressed, this, &Self::leaveGamepadLook);
  connect(titleBar(), &TitleBar::clicked, this, [this](Action action) {
    leaveGamepadLook();
    perform(action);
  });
}

void MiniWebViewInternalWidget::HandleInitController() {
  auto* gamepads = new GamePadAssist(this);
  connect(gamepads, &GamePadAssist::gamepadChanged, this,
          &MiniWebViewInternalWidget::onGamepadButtonChanged);
  connect(gamepads, &GamePadAssist::connectedGamepadsChanged, this, [this, gamepads] {
    // Among several, the next press tells which one is in the player's hands.
    const auto families = gamepads->connectedGamepads();
    if (families.empty()) leaveGamepadLook();
    if (families.size() == 1) titleBar()->UpdateControllerButtons(families.front());
  });
  gamepads->handleInitController();
}

void MiniWebViewInternalWidget::loadUrl(const QString& url) {
  LOG_INFO("Load url {}", url);
  entryUrl_ = url;
  EventLogAssist::miniView().logEvent("mini_wv_open", {{"url", url.toStdString()}});
  if (url.isEmpty()) return fail("url is empty");
  loadStates()->load(QUrl(url));
  FrameWrapper::addWidget_Trellis(this);
}

void MiniWebViewInternalWidget::reportClosed(const std::string& json, Ending ending) {
  LOG_INFO("Destroy the miniwebview");
  controller_.OnMiniWebViewClosed();
  controller_.OnMiniWebViewCallback(json);
  // Customer service hears of a close only; a page that crashed or never loaded is no close.
  if (mode_ == OpenMode::CustomerService && ending == Ending::Closed) {
    controller_.OnCustomerServiceEventCallback(CustomerServiceEvent::Closed);
  }
}

void MiniWebViewInternalWidget::onGetIMParams(const std::string& callback) {
  view()->webPage()->callFunction(callback, {controller_.GetCustomerServiceUserInfo()});
}

void MiniWebViewInternalWidget::onUploadLog(const std::string& credentials,
                                            const std::string& callback) {
  const QPointer<WebPage> page = view()->webPage();
  controller_.UploadLog(credentials, [page, callback](bool ok, const std::string& message) {
    // The window may have closed or moved on to a stranger meanwhile.
    if (page && page->allowsPrivileged("the answer to uploadLog")) {
      page->callFunction(callback, {ok ? "1" : "0", message});
    }
  });
}

void MiniWebViewInternalWidget::keyPressEvent(QKeyEvent* event) {
  onKeyPressed(event);
  TitleBarWindow::keyPressEvent(event);
}

void MiniWebViewInternalWidget::mousePressEvent(QMouseEvent* event) {
  leaveGamepadLook();
  TitleBarWindow::mousePressEvent(event);
}

void MiniWebViewInternalWidget::onKeyPressed(const QKeyEvent* event) {
  leaveGamepadLook();
  // Queued, because the engine has yet to see this key.
  if (event->key() == Qt::Key_Escape) QTimer::singleShot(0, this, &TitleBarWindow::Close);
}

void MiniWebViewInternalWidget::onGamepadButtonChanged(bool pressed, GamepadButton button,
                                                       GamepadFamily family) {
  LOG_DEBUG("Gamepad Button pressed, may update ui");
  if (pressed) titleBar()->UpdateControllerButtons(family);
  for (const auto& [trigger, action] : kGamepadActions) {
    if (trigger != button) continue;
    titleBar()->showGlyphPressed(action, pressed);
    if (!pressed) perform(action);
  }
}

void MiniWebViewInternalWidget::leaveGamepadLook() {
  titleBar()->UpdateControllerButtons(std::nullopt);
}

void MiniWebViewInternalWidget::perform(Action action) {
  if (isClosed()) return;
  QWebEngineHistory* history = view()->history();
  switch (action) {
    case Action::Back:
      if (!history->canGoBack()) return Close();
      logNavigation("mini_wv_nav_back", {{"target_url", textOf(history->backItem().url())}});
      return history->back();
    case Action::Reload:
      logNavigation("mini_wv_nav_refresh", Json::object());
      return loadStates()->retry();
    case Action::Close:
      logNavigation("mini_wv_nav_close", Json::object());
      return Close();
  }
}

void MiniWebViewInternalWidget::logNavigation(const char* event, Json properties) {
  properties["entry_url"] = entryUrl_.toStdString();
  properties["cur_url"] = textOf(view()->url());
  EventLogAssist::miniView().logEvent(event, properties);
}

}  // namespace gsk::glasswing
