#include "launcher/login/native/views/qr_view.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "common/base/log.h"
#include "launcher/login/native/native_login_dialog.h"
#include "launcher/login/qr/app_icon_row.h"

namespace gsk::launcher {

/** The controls around one of the two codes. */
struct QrView::Area {
  int page;
  const char* type;
  const char* image;
  const char* cover;
  const char* coverPages;
  const char* refresh;
};

const QrView::Area QrView::kCombined{
    0, "1", "lab_qr_ON", "state_layout_ON", "qr_error_tab_ON", "btn_fresh_on"};
const QrView::Area QrView::kPerApp{
    1, "2", "lab_qr_OFF", "state_layout_OFF", "qr_error_tab_OFF", "btn_fresh_off"};

namespace {

constexpr int kWaitingPage = 2;
constexpr int kIconSide = 40;
constexpr QrApp kApps[] = {QrApp::Game, QrApp::Platform};

const char* buttonOf(QrApp app) {
  return app == QrApp::Game ? "btn_qr_game" : "btn_qr_tavelo";
}

}  // namespace

using namespace reply_code;

QrView::QrView(CNativeLoginDlg& dialog)
    : dialog_(dialog), session_(dialog.context(), QrSession::Kind::View, *this) {
  dialog_.onViewChanged([this] { dialog_.view() == LoginView::Qr ? start() : stop(); });
  dialog_.onClick("btn_qr_back", [this] {
    dialog_.selectView(returnView_);
    report("native_qrlogin.back.click", returnView_ == LoginView::Account ? "2" : "1");
  });
  for (const QrApp app : kApps) {
    dialog_.onClick(buttonOf(app), [this, app] {
      report("native_qrlogin.switch.click", app == QrApp::Game ? "1" : "2");
      SelectQrApp(app);
    });
  }
  for (const Area* area : {&kCombined, &kPerApp}) {
    dialog_.onClick(area->refresh, [this, area] {
      report("native_qrlogin.refresh.click", area->type);
      requestCode();
    });
  }
}

void QrView::ShowQrView(LoginView from) {
  returnView_ = from;
  dialog_.setLook("btn_qr_back", from == LoginView::Account ? "NativeLogin_QRLogin_Back_Btn_Hov"
                                                            : "NativeLogin_ZMLogin_Back_Btn_Hov");
  dialog_.enterView(LoginView::Qr);
}

void QrView::start() {
  app_ = QrApp::Game;
  dialog_.control<QStackedWidget>("tabqrtype")->setCurrentIndex(kWaitingPage);
  requestCode();
}

void QrView::requestCode() {
  enableAppButtons(false);
  for (const Area* area : {&kCombined, &kPerApp}) {
    dialog_.control<QLabel>(area->image)->clear();
    dialog_.control(area->cover)->hide();
  }
  session_.requestTicket();
}

void QrView::onTicket(const QrGenerateReply& ticket) {
  if (ticket.polymer_qrcode_switch) {
    app_ = QrApp::Platform;
    showArea(kCombined);
  } else {
    for (const QrAppEntry& entry : ticket.support_app_list) {
      dialog_.control<QPushButton>(buttonOf(entry.app()))
          ->setText(QString::fromStdString(entry.app_name).replace("&", "&&"));
    }
    showSelection();
    showArea(kPerApp);
  }
  session_.drawFor(app_);
  session_.startPolling();
}

void QrView::onNoTicket() {
  dialog_.ShowToast(kNetworkErrorText);
  showArea(*area_);
  showStatus(Status::Expired);
}

void QrView::onBitmap(const std::filesystem::path& file) {
  dialog_.control<QLabel>(area_->image)->setPixmap(LoadPicture(file));
  if (area_ != &kPerApp) return;
  log::write(log::Level::Info, {"NativeLogin", __LINE__, "CNativeLoginDlg::HandleCustomMessage"},
             "二维码图片:{}", file.string());
  enableAppButtons(true);
}

void QrView::onIcons(const std::vector<QrSession::AppIcon>& icons) {
  if (area_ == &kCombined) {
    return ShowAppIcons(*dialog_.control("page_indicator_layout"), icons, kIconSide);
  }
  for (const auto& [entry, file] : icons) {
    dialog_.control<QPushButton>(buttonOf(entry.app()))->setIcon(LoadPicture(file));
  }
}

void QrView::onPoll(const Outcome<QrPollReply>& poll) {
  if (poll.ending == Ending::BadStatus) return;
  if (!poll.accepted()) return dialog_.ShowToast(kNetworkErrorText);
  switch (poll.reply.code) {
    case kQrWaiting:
      return;
    case kQrScanned:
      showStatus(Status::Scanned);
      return report("native_qrlogin.status.show", area_->type);
    case kQrExpired:
      showStatus(Status::Expired);
      return report("native_qrlogin.expire.show", area_->type);
    default:
      return dialog_.whileBusy([&] { onAnswer(poll.reply); });
  }
}

void QrView::onAnswer(const QrPollReply& reply) {
  // A refused ticket is spent, and the cover is where the player gets another.
  if (reply.code != kOk) showStatus(Status::Expired);
  dialog_.OnLoginReply(
      {&kQrRoute, reply, reply.confirm_peer_sdk_type, "native_qrlogin.result.api"});
  if (isPlayLimit(reply.code) && !dialog_.finished()) requestCode();
}

void QrView::SelectQrApp(QrApp app) {
  if (std::exchange(app_, app) == app) return;
  enableAppButtons(false);
  showSelection();
  dialog_.control<QLabel>(kPerApp.image)->clear();
  session_.drawFor(app);
}

void QrView::showSelection() {
  // "Active" is the one that can still be chosen.
  for (const QrApp app : kApps) {
    dialog_.setLook(buttonOf(app), app == app_ ? "NativeLogin_QRLogin_Deactive_Btn"
                                               : "NativeLogin_QRLogin_Active_Btn");
  }
  QString name;
  for (const QrAppEntry& entry : session_.ticket().support_app_list) {
    if (entry.app() == app_) name = QString::fromStdString(entry.app_name);
  }
  QWidget* swatch = dialog_.control("app_name_color");
  swatch->ensurePolished();
  const QColor colour = swatch->palette().color(swatch->foregroundRole());

  auto* prompt = dialog_.control<QLabel>("rich_open_app");
  prompt->setTextFormat(Qt::RichText);
  prompt->setText(QString("请打开 <b style='color:%1'>%2</b> 扫码登录")
                      .arg(colour.name(), name.toHtmlEscaped()));
}

void QrView::enableAppButtons(bool enabled) {
  if (!enabled) dialog_.setFocus();
  for (const QrApp app : kApps) dialog_.control(buttonOf(app))->setEnabled(enabled);
}

void QrView::showArea(const Area& area) {
  area_ = &area;
  dialog_.control<QStackedWidget>("tabqrtype")->setCurrentIndex(area.page);
}

void QrView::showStatus(Status status) {
  dialog_.control<QStackedWidget>(area_->coverPages)->setCurrentIndex(static_cast<int>(status));
  dialog_.control(area_->cover)->show();
}

void QrView::report(const char* eventId, const char* type) const {
  dialog_.report(LoginView::Qr, eventId, type);
}

}  // namespace gsk::launcher
