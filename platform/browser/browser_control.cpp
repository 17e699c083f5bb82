#include "platform/browser/browser_control.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "common/base/script_call.h"
#include "common/qt/engine/quiet_page.h"
#include "platform/browser/browser_handler.h"

namespace gsk::browser {
namespace {

constexpr std::string_view kPageFunctionPrefix = "page.";

/** "notify" is bound in every page too, and goes nowhere. */
constexpr std::array<std::string_view, 13> kDialogFunctions{
    "loginSuccess",    "closeWindow",      "CloseAccountSuccess",
    "SetWindowSize",   "SetPayErrorMsg",   "hideClose",
    "reorder",         "payAction",        "SetOrderNum",
    "RefuseAgreement", "ConsentAgreement", "ConfirmAgreement",
    "submitCaptcha"};

}  // namespace

CefControlBase::CefControlBase(QWidget* parent)
    : QWidget(parent),
      view_(new QWebEngineView(this)),
      handler_(new BrowserHandler(view_)),
      bridge_([this](const std::string& script) { RunScript(script); }) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->addWidget(view_);
  setFocusProxy(view_);
  view_->installEventFilter(this);
  view_->setContextMenuPolicy(Qt::PreventContextMenu);
  view_->setAttribute(Qt::WA_NoMousePropagation);
  view_->setPage(handler_);
  handler_->scripts().insert(pageScript("bridge.js"));

  connect(handler_, &BrowserHandler::messageReceived, this, [this](const PageMessage& message) {
    if (message.mainFrame) bridge_.receive(message.name, message.arguments);
    onMessage(message);
  });
  connect(handler_, &BrowserHandler::loadEnded, this, [this](LoadEnd load) {
    if (load.mainFrame) awaitedAddress_.clear();
    emit loadEnded(load);
  });
  // What it loaded is shown until the next document arrives, but is not the one awaited.
  connect(handler_, &BrowserHandler::leftDocumentLoaded, this, [this] { emit loadEnded({}); });
  connect(handler_, &BrowserHandler::loadFailed, this, &CefControlBase::loadFailed);
  connect(handler_, &BrowserHandler::newWindowRequested, this, &CefControlBase::newWindowRequested);
  connect(
      handler_, &QWebEnginePage::urlChanged, this,
      [this](const QUrl& url) { emit addressChanged(url.toEncoded().toStdString()); },
      Qt::QueuedConnection);
  connect(
      handler_, &QWebEnginePage::titleChanged, this,
      [this](const QString& title) { emit titleChanged(title.toStdString()); },
      Qt::QueuedConnection);
}

CefControlBase::~CefControlBase() {
  delete devTools_;
  delete view_;
}

void CefControlBase::LoadURL(const std::string& address) {
  awaitedAddress_ = address;
  handler_->load(QUrl(QString::fromStdString(address)));
}

void CefControlBase::GoBack() {
  view_->back();
}

void CefControlBase::GoForward() {
  view_->forward();
}

void CefControlBase::Refresh() {
  if (!awaitedAddress_.empty()) return LoadURL(std::string(awaitedAddress_));
  handler_->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

std::string CefControlBase::GetMainFrameURL() const {
  return handler_->url().toEncoded().toStdString();
}

void CefControlBase::RunScript(const std::string& script) {
  handler_->runJavaScript(QString::fromStdString(script));
}

// The page may navigate while the script is on its way, so the script itself has to look. A page
// cannot redefine `location`.
void CefControlBase::RunScriptInOrigin(const std::string& origin, const std::string& script) {
  RunScript(
      fmt::format("if (location.origin === {}) {{ {} }}", ScriptValue(origin).source(), script));
}

void CefControlBase::OpenDevToolsWindow() {
  if (!devTools_) {
    devTools_ = new QWebEngineView;
    devTools_->setAttribute(Qt::WA_DeleteOnClose);
    devTools_->setAttribute(Qt::WA_QuitOnClose, false);
    devTools_->setObjectName("DevTools");
    devTools_->setWindowTitle("DevTools");
    devTools_->setPage(new QWebEnginePage(handler_->profile(), devTools_));
    devTools_->resize(1000, 700);
    handler_->setDevToolsPage(devTools_->page());
  }
  devTools_->show();
  devTools_->raise();
}

// Keys go to a child of the view, which the engine replaces whenever it changes renderer.
bool CefControlBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::ChildAdded) {
      static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    } else if (event->type() == QEvent::ChildPolished) {
      dismissEngineBox(static_cast<QChildEvent*>(event)->child());
    }
    // What the page left unhandled is not for the dialog: Escape must not end a payment.
    return event->type() == QEvent::KeyPress;
  }
  return event->type() == QEvent::KeyPress && OnPreKeyEvent(*static_cast<QKeyEvent*>(event));
}

bool CefControlBase::OnPreKeyEvent(const QKeyEvent& key) {
  const auto is = [&](int modifiers, Qt::Key code) {
    return static_cast<int>(key.modifiers()) == modifiers && key.key() == code;
  };
  if (is(Qt::CTRL | Qt::ALT | Qt::SHIFT, Qt::Key_T)) OpenDevToolsWindow();
  if (is(Qt::CTRL | Qt::ALT, Qt::Key_R)) {
    Refresh();
    return true;
  }
  return key.key() == Qt::Key_F5 || is(Qt::CTRL, Qt::Key_A) || is(Qt::ALT, Qt::Key_Left) ||
         is(Qt::ALT, Qt::Key_Right);
}

void CefNativeControl::onMessage(const PageMessage& message) {
  if (!message.name.starts_with(kPageFunctionPrefix)) return;
  const std::string name = message.name.substr(kPageFunctionPrefix.size());
  if (std::ranges::find(kDialogFunctions, name) == kDialogFunctions.end()) return;
  const bool hasArgument = !message.arguments.empty() && name != "closeWindow";
  emit pageCalled({.functionName = name == "loginSuccess" ? "LoginSuccess" : name,
                   .argument = hasArgument ? message.arguments.front() : "",
                   .origin = message.origin});
}

}  // namespace gsk::browser
