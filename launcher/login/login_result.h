#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/accounts/account_record.h"
#include "launcher/core/records.h"
#include "launcher/login/service/login_reply.h"

// What the game is told of a login.
namespace gsk::launcher {

// Values of "loginQRCodePlatform". A QR login passes on the one that the service gives.
inline constexpr char kPlatformCachedAccount[] = "90";
inline constexpr char kPlatformAutomatic[] = "91";
inline constexpr char kPlatformPassword[] = "92";
inline constexpr char kPlatformOneTimeCode[] = "93";

/** The account of a login that has just succeeded. It has no avatar file yet. */
AccountRecord AccountOf(const LoginReply& reply, const std::string& gameId,
                        const std::string& platform);

/** Sets where in the cache folder the account's avatar is to be kept. */
void PlaceAvatar(AccountRecord& account, const std::filesystem::path& cacheFolder);

/** Names the player by uid. */
std::string BuildLoginResultJson(const AccountRecord& account);
/** Names the player by the id for this game alone. */
std::string BuildLoginResultJsonOpenId(const AccountRecord& account);

/** Makes the player the one whom events are about, and returns the result in the matching form. */
std::string AdoptLogin(const AccountRecord& account, bool byOpenId);

std::string CancelledLoginResult(int code = kResultCancelled);

/** What the login page hands over. */
struct WebLoginResult {
  std::string access_key;
  int64_t uid = 0;
  std::string gameId;
  std::string uname;
  std::string game_open_id;
  bool game_open_id_enable = false;
};

/** None without an access key and a uid. */
std::optional<WebLoginResult> ParseWebLoginJson(std::string_view text);
std::string BuildWebLoginResultJson(const WebLoginResult& login);

}  // namespace gsk::launcher
