#pragma once

#include <string>
#include <vector>

#include "launcher/login/service/exchange.h"
#include "launcher/login/service/login_reply.h"

namespace gsk::launcher {

/** The two apps that can scan a code, by the numbers that events give them. */
enum class QrApp { Game = 1, Platform = 2 };

struct QrAppEntry {
  std::string app_name;
  std::string app_icon_url;
  int app_type = -1;

  /** The service numbers the apps the other way round. */
  QrApp app() const { return app_type == 2 ? QrApp::Game : QrApp::Platform; }
};

struct QrGenerateReply {
  std::string ticket;
  std::string redirect_url;
  std::vector<QrAppEntry> support_app_list;
  int64_t game_base_id = 0;
  /** One code serves all apps. */
  bool polymer_qrcode_switch = false;

  /** What the code says to that app. */
  std::string qrText(QrApp app) const;
};

/** True only for the code 0. */
bool ParseQrGenerateReplyJson(std::string_view body, QrGenerateReply& reply);

// For the QR view of the login window.
Exchange<QrGenerateReply> QrGenerateThread(const LoginContext& context);
Exchange<QrPollReply> QrPollThread(const LoginContext& context, const std::string& ticket);

// For the window that is only a QR code. They report no events.
Exchange<QrGenerateReply> QrDlgGenerateThread(const LoginContext& context);
Exchange<QrPollReply> QrDlgPollThread(const LoginContext& context, const std::string& ticket);

}  // namespace gsk::launcher
