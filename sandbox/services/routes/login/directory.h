#pragma once

#include <cstdint>
#include <string>

#include "common/base/json.h"

// The players that the sandbox's login service knows, and what it has issued to them.
namespace gsk::sandbox::login {

inline constexpr char kPassword[] = "demo1234";

struct Account {
  int64_t uid = 0;
  std::string login;
  std::string phone;
  std::string name;
  std::string avatar = "comet";
  /** If set, games are told this in place of the uid. */
  std::string openId;
  std::string playTimeAlert;
  bool needsCaptcha = false;
  bool needsRealName = false;
  bool closing = false;
};

Account* accountByLogin(const std::string& loginOrPhone);
Account* accountByToken(const std::string& accessKey);
/** The account of this number, which is registered if it is new. */
Account& accountByPhone(const std::string& phone);

/** The reply to a login whose credentials were right: the account with a new access key, or the
 *  reason why it may not come in. */
Json admit(const Account& account);

Json refusal(int code, const std::string& message);

/** A text that nobody can guess. */
std::string newSecret(const std::string& prefix);

/** Starts a captcha round; the result names it by "challenge". */
Json newCaptcha();
/** Whether the answer belongs to a round that was started and not yet used. */
bool passesCaptcha(const std::string& challenge, const std::string& validate);

}  // namespace gsk::sandbox::login
