#include "launcher/web/welcome_dialog.h"

#include <QLabel>

#include "launcher/accounts/account_db.h"

namespace gsk::launcher {
namespace {

constexpr std::chrono::milliseconds kRetryPeriod(100);
constexpr int kDistanceFromTop = 68;

}  // namespace

CWelcomeDlg::CWelcomeDlg(int64_t uid, std::string gameOpenId, std::chrono::milliseconds duration)
    : Dialog("welcomeDlg.xml"), uid_(uid), gameOpenId_(std::move(gameOpenId)), duration_(duration) {
  retry_ = addTimer(kRetryPeriod, [this] {
    if (showAccount()) retry_->stop();
  });
  onClick("btn_switch_account", [this] {
    answer_ = Answer::SwitchAccount;
    finish();
  });
}

CWelcomeDlg::Answer CWelcomeDlg::DoModal(skin::WindowId owner) {
  if (!showAccount()) retry_->start();
  addTimer(duration_, [this] { finish(); })->start();
  runModal({.owner = owner, .title = "Welcome", .windowClass = "WelcomDlg"});
  return answer_;
}

QPoint CWelcomeDlg::startPosition() const {
  const auto game = skin::windowBounds(owner());
  if (!game) return Dialog::startPosition();
  return {game->x() + game->width() / 2 - width() / 2, game->y() + kDistanceFromTop};
}

bool CWelcomeDlg::showAccount() {
  const auto account = CAccountDb::GetInstance().GetAccount(uid_, gameOpenId_);
  if (!account) return false;
  auto* name = control<QLabel>("txt_welcome_text");
  name->ensurePolished();
  name->setText(name->fontMetrics().elidedText(QString::fromStdString(account->uname),
                                               Qt::ElideRight, name->maximumWidth()));

  const QPixmap avatar(QString::fromStdString(account->face_img_path), "PNG");
  if (avatar.isNull()) return false;
  control<QLabel>("lbl_account_icon")->setPixmap(avatar);
  return true;
}

}  // namespace gsk::launcher
