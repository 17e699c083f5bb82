#include "launcher/login/qr/qr_login_dialog.h"

#include <QLabel>
#include <QStackedWidget>

#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/text.h"
#include "launcher/login/cache/user_info_cache.h"
#include "launcher/login/error_texts.h"
#include "launcher/login/login_result.h"
#include "launcher/login/qr/app_icon_row.h"
#include "launcher/web/message_box.h"

namespace gsk::launcher {
namespace {

constexpr int kIconSide = 32;

}  // namespace

using namespace reply_code;

CQRLoginDlg::CQRLoginDlg(LoginContext context)
    : Dialog("QRLoginDlg.xml"),
      context_(std::move(context)),
      session_(context_, QrSession::Kind::Window, *this),
      result_(CancelledLoginResult()) {
  control("state_layout")->hide();
  onClick("btn_close", [this] { finish(); });
  onClick("btn_fresh", [this] { refresh(); });
}

void CQRLoginDlg::InitWindow() {
  session_.requestTicket();
  CEventReporter::GetInstance().SetUserId("");
  CEventReporter::GetInstance().ReportSdkAction("show_qr_login");
}

void CQRLoginDlg::refresh() {
  setFocus();
  control("state_layout")->hide();
  control<QLabel>("lab_qr")->clear();
  session_.requestTicket();
  report("qrlogin.refresh.click");
}

void CQRLoginDlg::onTicket(const QrGenerateReply&) {
  session_.drawFor(QrApp::Platform);
}

void CQRLoginDlg::onNoTicket() {
  showStatus(Status::Expired);
}

void CQRLoginDlg::onBitmap(const std::filesystem::path& file) {
  control<QLabel>("lab_qr")->setPixmap(LoadPicture(file));
  session_.startPolling();
}

void CQRLoginDlg::onIcons(const std::vector<QrSession::AppIcon>& icons) {
  ShowAppIcons(*control("page_indicator_layout"), icons, kIconSide);
}

void CQRLoginDlg::onPoll(const Outcome<QrPollReply>& poll) {
  if (!poll.accepted() || finished()) return;
  switch (poll.reply.code) {
    case kOk:
      return completeLogin(poll.reply);
    case kQrWaiting:
      return;
    case kQrScanned:
      report("qrlogin.status.show", JsonObject({{"result", true}}));
      return showStatus(Status::Scanned);
    case kQrExpired:
      report("qrlogin.expire.show", JsonObject({{"ticket", ""}}));
      return showStatus(Status::Expired);
    default:
      return refuseLogin(poll.reply, poll.body);
  }
}

void CQRLoginDlg::completeLogin(const QrPollReply& reply) {
  CEventReporter::GetInstance().SetUserId(std::to_string(reply.uid));
  report("qrlogin.result.api", JsonObject({{"uid", reply.uid}, {"result", true}}));

  const AccountRecord account = AccountOf(reply, context_.gameId, reply.confirm_peer_sdk_type);
  result_ = reply.game_open_id_enable ? BuildLoginResultJsonOpenId(account)
                                      : BuildLoginResultJson(account);
  CUserInfoCache& cache = CUserInfoCache::GetInstance();
  cache.accessKey = account.access_key;
  cache.login_qrcode_platform = account.login_qrcode_platform;
  cache.login_ts = GetTimestampMsText();
  cache.Save();

  if (reply.user_limit_status == 1) return ShowLimitMessage(reply.limit_alert_message);
  finish();
}

void CQRLoginDlg::refuseLogin(const QrPollReply& reply, const std::string& body) {
  report("qrlogin.result.api",
         JsonObject({{"ticket", ""}, {"code", reply.code}, {"result", false}}));
  if (isPlayLimit(reply.code)) {
    result_ = BuildResultJson(kResultClosed, reply.limit_alert_message, body);
    return ShowLimitMessage(reply.limit_alert_message);
  }
  if (reply.code == kAccountClosing) {
    result_ = BuildResultJson(kResultClosed, "账号处于注销冷静期间", body);
    return ShowLimitMessage(reply.message);
  }
  if (reply.code == kAccountClosed) result_ = BuildResultJson(kResultClosed, "账号已经注销", body);
  control<QLabel>("lab_error")->setText(QString::fromStdString(QrWindowErrorText(reply.code)));
  showStatus(Status::Refused);
}

void CQRLoginDlg::showStatus(Status status) {
  control<QStackedWidget>("wizardTab")->setCurrentIndex(static_cast<int>(status));
  control("state_layout")->show();
}

void CQRLoginDlg::ShowLimitMessage(const std::string& text) {
  CMessageDlg(CMessageDlg::Skin::Plain, text)
      .runModal(
          {.owner = id(), .title = "tavelo游戏 扫码登录_提示弹框", .windowClass = "CMessageDlg"});
  finish();
}

void CQRLoginDlg::report(const char* eventId, const JsonValue& properties) const {
  ReportEvent(eventId, context_.times().withCosts(properties));
}

}  // namespace gsk::launcher
