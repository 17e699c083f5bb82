#pragma once

#include "launcher/login/native/login_frame.h"
#include "launcher/login/qr/qr_session.h"

namespace gsk::launcher {

class CNativeLoginDlg;

/** Login by a QR code: one for all apps, or one per app, as the service chooses. The view gets a
 *  new code whenever it comes into sight, and gives it up when it leaves. */
class QrView : private QrSession::Observer {
 public:
  explicit QrView(CNativeLoginDlg& dialog);

  /** The back button leads to `from`. */
  void ShowQrView(LoginView from);
  void stop() { session_.stop(); }

 private:
  struct Area;
  /** The pages of the cover over a code. */
  enum class Status { Expired, Scanned };

  static const Area kCombined;
  static const Area kPerApp;

  void onTicket(const QrGenerateReply& ticket) override;
  void onNoTicket() override;
  void onBitmap(const std::filesystem::path& file) override;
  void onIcons(const std::vector<QrSession::AppIcon>& icons) override;
  void onPoll(const Outcome<QrPollReply>& poll) override;

  void start();
  void requestCode();
  void onAnswer(const QrPollReply& reply);
  void SelectQrApp(QrApp app);
  void showSelection();
  void enableAppButtons(bool enabled);
  void showArea(const Area& area);
  void showStatus(Status status);
  void report(const char* eventId, const char* type) const;

  CNativeLoginDlg& dialog_;
  QrSession session_;
  const Area* area_ = &kCombined;
  QrApp app_ = QrApp::Game;
  LoginView returnView_ = LoginView::Phone;
};

}  // namespace gsk::launcher
