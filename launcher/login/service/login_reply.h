#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/login/service/reply_codes.h"

namespace gsk::launcher {

/** What the service says of an account, by whichever way it logs in. */
struct LoginReply {
  int code = -1;
  std::string message;
  int64_t uid = 0;
  std::string uname;
  std::string face;
  std::string access_key;
  std::string game_open_id;
  bool game_open_id_enable = false;
  int is_need_real_name = 0;
  int is_real_name = 0;
  int user_limit_status = 0;
  std::string limit_alert_message;

  bool needsRealName() const { return is_need_real_name == 1 && is_real_name == 0; }
  /** The play-time alert, if the limit status lies between 1 and `highestStatus`. */
  std::string limitAlert(int highestStatus) const {
    return user_limit_status >= 1 && user_limit_status <= highestStatus ? limit_alert_message : "";
  }
};

struct QrPollReply : LoginReply {
  /** The kind of app that confirmed the login. */
  std::string confirm_peer_sdk_type;

  bool pending() const { return code == reply_code::kQrWaiting || code == reply_code::kQrScanned; }
};

/** Brings no access key: the cached one stays valid. */
using AutoLoginReply = LoginReply;

// Each is true whatever the code, but refuses the code 0 without the access key it should bring.
bool ParseLoginReplyJson(std::string_view body, LoginReply& reply);
bool ParseOtpLoginReplyJson(std::string_view body, LoginReply& reply);
bool ParseQrPollReplyJson(std::string_view body, QrPollReply& reply);
bool ParseAutoLoginReplyJson(std::string_view body, AutoLoginReply& reply);

}  // namespace gsk::launcher
