#include "launcher/login/service/login_reply.h"

#include "common/base/redact.h"
#include "launcher/login/service/reply_reader.h"

namespace gsk::launcher {
namespace {

void readAccount(const ReplyReader& account, LoginReply& reply) {
  reply.uid = account.number64("uid");
  reply.uname = account.text("uname");
  reply.face = account.text("face");
  reply.access_key = account.text("access_key");
  reply.is_need_real_name = account.number("is_need_real_name");
  reply.is_real_name = account.number("is_real_name");
  reply.user_limit_status = account.number("user_limit_status");
  reply.limit_alert_message = account.text("limit_alert_message");
  if (account.has("game_open_id_enable")) {
    reply.game_open_id_enable = account.flag("game_open_id_enable");
    reply.game_open_id = account.text("game_open_id");
  }
  rememberSecret(reply.access_key);
}

bool readStatus(const ReplyReader& root, LoginReply& reply) {
  reply.code = root.number("code");
  reply.message = root.text("message");
  if (root.sound() && root.has("code")) return true;
  reply.code = reply_code::kUnreadable;
  return false;
}

bool bringsAccessKey(const LoginReply& reply) {
  return reply.code != reply_code::kOk || !reply.access_key.empty();
}

}  // namespace

bool ParseLoginReplyJson(std::string_view body, LoginReply& reply) {
  return ParseAutoLoginReplyJson(body, reply) && bringsAccessKey(reply);
}

bool ParseOtpLoginReplyJson(std::string_view body, LoginReply& reply) {
  const ReplyReader root(body);
  if (root.number("code") == reply_code::kOk) readAccount(root.object("data"), reply);
  return readStatus(root, reply) && bringsAccessKey(reply);
}

bool ParseQrPollReplyJson(std::string_view body, QrPollReply& reply) {
  const ReplyReader root(body);
  readAccount(root, reply);
  reply.confirm_peer_sdk_type = root.text("confirm_peer_sdk_type");
  return readStatus(root, reply) && bringsAccessKey(reply);
}

bool ParseAutoLoginReplyJson(std::string_view body, AutoLoginReply& reply) {
  const ReplyReader root(body);
  readAccount(root, reply);
  return readStatus(root, reply);
}

}  // namespace gsk::launcher
