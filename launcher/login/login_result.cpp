#include "launcher/login/login_result.h"

#include "common/base/clock.h"
#include "common/base/redact.h"
#include "launcher/accounts/head_icon.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/login/service/reply_reader.h"

namespace gsk::launcher {
namespace {

std::string success(const JsonValue& data) {
  return WriteJson(JsonObject({{"code", kResultOk}, {"data", data}}));
}

JsonValue withSession(const AccountRecord& account, JsonValue data) {
  data["accessToken"] = account.access_key;
  data["gameId"] = account.game_id;
  data["loginQRCodePlatform"] = account.login_qrcode_platform;
  data["userName"] = account.uname;
  return data;
}

}  // namespace

AccountRecord AccountOf(const LoginReply& reply, const std::string& gameId,
                        const std::string& platform) {
  AccountRecord account;
  account.uid = reply.uid;
  account.uname = reply.uname;
  account.game_open_id = reply.game_open_id;
  account.access_key = reply.access_key;
  account.face_url = reply.face;
  account.game_id = gameId;
  account.login_qrcode_platform = platform;
  account.login_timestamp = epochMilliseconds();
  return account;
}

void PlaceAvatar(AccountRecord& account, const std::filesystem::path& cacheFolder) {
  if (cacheFolder.empty()) return;
  account.face_img_path =
      GetHeadIconPath(cacheFolder, account.uid, account.game_open_id, account.face_url);
}

std::string BuildLoginResultJson(const AccountRecord& account) {
  return success(
      withSession(account, JsonObject({{"uid", account.uid}, {"face", account.face_url}})));
}

std::string BuildLoginResultJsonOpenId(const AccountRecord& account) {
  return success(withSession(account, JsonObject({{"gameOpenId", account.game_open_id}})));
}

std::string AdoptLogin(const AccountRecord& account, bool byOpenId) {
  CEventReporter::GetInstance().SetUserId(byOpenId ? account.game_open_id
                                                   : std::to_string(account.uid));
  return byOpenId ? BuildLoginResultJsonOpenId(account) : BuildLoginResultJson(account);
}

std::string CancelledLoginResult(int code) {
  return BuildResultJson(code, "取消登录");
}

std::optional<WebLoginResult> ParseWebLoginJson(std::string_view text) {
  const ReplyReader root(text);
  WebLoginResult login{.access_key = root.text("access_key"),
                       .uid = root.number64("uid"),
                       .gameId = root.text("gameId"),
                       .uname = root.text("uname"),
                       .game_open_id = root.text("game_open_id"),
                       .game_open_id_enable = root.flag("game_open_id_enable")};
  rememberSecret(login.access_key);
  if (!root.sound() || login.access_key.empty() || !root.has("uid")) return std::nullopt;
  return login;
}

std::string BuildWebLoginResultJson(const WebLoginResult& login) {
  JsonValue data = JsonObject({{"accessToken", login.access_key},
                               {"gameId", login.gameId},
                               {"uid", login.uid},
                               {"userName", login.uname}});
  if (login.game_open_id_enable) data["gameOpenId"] = login.game_open_id;
  return success(data);
}

}  // namespace gsk::launcher
