#pragma once

#include <string>

#include "launcher/login/qr/qr_session.h"
#include "platform/skin/dialog.h"

namespace gsk::launcher {

/** The window that is only a QR code. It remembers its login in CUserInfoCache. */
class CQRLoginDlg : public skin::Dialog, private QrSession::Observer {
 public:
  explicit CQRLoginDlg(LoginContext context);

  const std::string& GetResultJson() const { return result_; }

 private:
  /** The pages of the cover over the code. */
  enum class Status { Expired, Scanned, Refused };

  void InitWindow() override;

  void onTicket(const QrGenerateReply& ticket) override;
  void onNoTicket() override;
  void onBitmap(const std::filesystem::path& file) override;
  void onIcons(const std::vector<QrSession::AppIcon>& icons) override;
  void onPoll(const Outcome<QrPollReply>& poll) override;

  void refresh();
  void completeLogin(const QrPollReply& reply);
  void refuseLogin(const QrPollReply& reply, const std::string& body);
  void showStatus(Status status);
  /** Ends the dialog once the player has read it. */
  void ShowLimitMessage(const std::string& text);
  void report(const char* eventId, const JsonValue& properties = {}) const;

  const LoginContext context_;
  QrSession session_;
  std::string result_;
};

}  // namespace gsk::launcher
