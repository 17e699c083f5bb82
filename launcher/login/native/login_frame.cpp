#include "launcher/login/native/login_frame.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>

#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/web/web_view_dialog.h"

namespace gsk::launcher {
namespace {

constexpr std::chrono::seconds kToastTime(3);
constexpr QSize kCaptchaSize(510, 454);
constexpr QSize kWebPageSize(800, 473);
constexpr char kWebViewTitle[] = "tavelo游戏 web容器_弹框";
constexpr char kWebViewClass[] = "CMyWebViewDlg";

/** By LoginView. */
constexpr const char* kShownEvents[] = {"native_qrlogin.window.show", "account_login.show.show",
                                        "phone_login.window.show",    "cache_history.window.show",
                                        "real_name.window.show",      "bind_login.window.show"};

/** These look disabled while a reply is awaited. */
constexpr const char* kLoginButtons[] = {"btn_zm_login", "btn_sj_login", "btn_rn_login"};

JsonValue typed(const char* type) {
  return type ? JsonObject({{"type", type}}) : JsonValue();
}

size_t indexOf(LoginView view) {
  return static_cast<size_t>(view);
}

}  // namespace

LoginFrame::LoginFrame(LoginContext context)
    : Dialog("nativeLogin.xml"),
      context_(std::move(context)),
      tabs_(control<QStackedWidget>("tabdlg")) {
  enteredAt_.fill(context_.openTime);
  control("msgbox_layout")->hide();
  control("error_layout")->hide();
  control("error_layout")->setAttribute(Qt::WA_TransparentForMouseEvents);
  toastTimer_ = addTimer(kToastTime, [this] { control("error_layout")->hide(); });
  toastTimer_->setSingleShot(true);
}

LoginView LoginFrame::view() const {
  return static_cast<LoginView>(tabs_->currentIndex());
}

void LoginFrame::selectView(LoginView view) {
  // Otherwise the layout would pass the focus on to a button, which would then look chosen.
  setFocus();
  tabs_->setCurrentIndex(static_cast<int>(view));
  QWidget* page = tabs_->currentWidget();
  if (auto* field = page ? page->findChild<QLineEdit*>() : nullptr) field->setFocus();
}

void LoginFrame::enterView(LoginView view, const char* type, const char* eventId) {
  reportSinceOpen(eventId ? eventId : kShownEvents[indexOf(view)], type);
  startClock(view);
  selectView(view);
}

void LoginFrame::onViewChanged(std::function<void()> action) {
  connect(tabs_, &QStackedWidget::currentChanged, this, [this, action = std::move(action)] {
    if (!finished()) action();
  });
}

void LoginFrame::startClock(LoginView view) {
  enteredAt_[indexOf(view)] = epochMilliseconds();
}

StageTimes LoginFrame::times(LoginView view) const {
  return {context_.requestTime, enteredAt_[indexOf(view)]};
}

void LoginFrame::report(LoginView view, const std::string& eventId, const char* type) const {
  ReportEvent(eventId, times(view).withCosts(typed(type)));
}

void LoginFrame::reportSinceOpen(const std::string& eventId, const char* type) const {
  ReportEvent(eventId, context_.times().withCosts(typed(type)));
}

void LoginFrame::ShowToast(const std::string& text) {
  QWidget* layer = control("error_layout");
  auto* label = control<QLabel>("error_toast");
  label->setText(QString::fromStdString(text));
  label->setWordWrap(false);
  label->setWordWrap(label->sizeHint().width() > layer->width());
  layer->show();
  toastTimer_->start();
}

void LoginFrame::runDimmed(const std::function<void()>& box) {
  if (finished()) return;
  control("msgbox_layout")->setVisible(++openBoxes_ > 0);
  box();
  control("msgbox_layout")->setVisible(--openBoxes_ > 0);
}

void LoginFrame::ShowNoticeBox(const std::string& text) {
  runDimmed([&] {
    CMessageDlg(CMessageDlg::Skin::Native, text)
        .runModal(
            {.owner = id(), .title = "tavelo游戏 登录提示_弹框", .windowClass = "CNativeMsgBox"});
  });
}

std::optional<int> LoginFrame::ask(const CMessageBox::Contents& contents) {
  int answer = 0;
  runDimmed([&] { answer = CMessageBox(contents).DoModal(id()); });
  // A box that went with the window gives its default answer, which the player never chose.
  return finished() ? std::nullopt : std::optional(answer);
}

void LoginFrame::OpenWebView(const std::string& address) {
  CMyWebViewDlg(CMyWebViewDlg::Mode::Plain, address, kWebPageSize)
      .runModal({.owner = id(), .title = kWebViewTitle, .windowClass = kWebViewClass});
}

std::optional<CaptchaPageResult> LoginFrame::runCaptchaPage(const std::string& address,
                                                            const char* loginType,
                                                            const char* step) {
  JsonValue properties = JsonObject({{"login_type", loginType}, {"type", step}});
  ReportEvent("captcha.window.show", context_.times().withCost(properties));

  CMyWebViewDlg page(CMyWebViewDlg::Mode::Captcha, address, kCaptchaSize);
  page.runModal({.owner = id(), .title = kWebViewTitle, .windowClass = kWebViewClass});
  const CaptchaPageResult& result = page.GetCaptchaResult();

  properties["result"] = result.ok;
  ReportEvent("captcha.result.api", context_.times().withCost(properties));
  return result.ok && !finished() ? std::optional(result) : std::nullopt;
}

void LoginFrame::onSubmit(const char* button, std::function<void()> action,
                          std::initializer_list<const char*> fields) {
  const auto serve = [this, action = std::move(action)] {
    if (!waiting_ && busyDepth_ == 0) whileBusy(action);
  };
  onClick(button, serve);
  for (const char* field : fields) {
    connect(control<QLineEdit>(field), &QLineEdit::returnPressed, this, serve);
  }
}

void LoginFrame::whileBusy(const std::function<void()>& action) {
  if (finished()) return;
  ++busyDepth_;
  action();
  --busyDepth_;
}

void LoginFrame::cancelSubmissions() {
  submissions_.cancel();
  setWaiting(false);
}

void LoginFrame::setWaiting(bool waiting) {
  waiting_ = waiting;
  for (const char* name : kLoginButtons) {
    QWidget* button = control(name);
    if (button->hasFocus()) setFocus();
    button->setEnabled(!waiting);
  }
}

std::string LoginFrame::textOf(const char* field) {
  return control<QLineEdit>(field)->text().toStdString();
}

void LoginFrame::clearFields(std::initializer_list<const char*> fields) {
  for (const char* field : fields) control<QLineEdit>(field)->clear();
}

void LoginFrame::setLook(const char* name, const char* look) {
  QWidget* widget = control(name);
  widget->setProperty("look", look);
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

}  // namespace gsk::launcher
