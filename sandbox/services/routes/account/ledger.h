#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/base/json.h"
#include "sandbox/services/site.h"

// What the sandbox's account service knows: its players, the tokens and grants it has issued, the
// orders it has taken and the clock it tells. Handlers run one at a time, so nothing here locks.
//
// Every player signs in with the password kPassword or the code kPhoneCode:
//   13900000001  an adult who owns one item of downloadable content
//   13900000002  a minor
//   13900000003  banned for a week
//   13900000004  meets a captcha at every sign-in and code
//   13900000005  whose account is to be deleted in 15 days
//   13900000006  who has given no real name
//   13900000007  who accepted an older version of the agreements
// The app code "zk_paid_app" is a game that must be bought before it is played.
namespace gsk::sandbox::account {

inline constexpr char kPassword[] = "demo1234";
/** The one-time code that every phone "receives"; it is also announced. */
inline constexpr char kPhoneCode[] = "246810";

inline constexpr int kSuccess = 0;
inline constexpr int kCaptchaRequired = 1;
inline constexpr int kFailure = 2;
inline constexpr int kTokenInvalid = 3;

struct Player {
  std::string zkId;
  std::string phone;
  std::string identityName;
  /** Empty while the player has not given a real name. */
  std::string identityNum;
  bool isMinor = false;
  bool needsCaptcha = false;
  /** Seconds from now at which a ban ends; 0 for none. */
  int bannedFor = 0;
  std::string banReason;
  /** Seconds from now at which the account is deleted; 0 unless deletion is pending. */
  int deletedIn = 0;
  bool outdatedAgreement = false;
  bool boughtApp = false;
  /** The online state that the game reported last. */
  bool playing = false;
  std::set<std::string> products;
};

struct Order {
  std::string orderId;
  std::string zkId;
  std::string productId;
  int amount = 0;
  std::string channel;
  bool paid = false;
  int64_t createTime = 0;
};

struct Ledger {
  std::vector<Player> players;
  std::map<std::string, std::string> tokenOwners;
  std::map<std::string, Order> orders;
  std::set<std::string> challenges;
  /** Seconds since the epoch to tell in place of the real time; 0 for the real time. */
  int64_t fixedTime = 0;
  bool holiday = false;
};

Ledger& ledger();

/** Seconds since the epoch, as the service tells them. */
int64_t now();

Player* playerByPhone(const std::string& phone);
/** Null for a token that was never issued, or that a logout has ended. */
Player* playerByToken(const std::string& token);
std::string issueToken(const Player& player);

std::string newSecret(const std::string& prefix);

/** {"status": 0, "msg": "ok", "data": data}. */
void replySuccess(Response& response, const Json& data = Json::object());
void replyFailure(Response& response, int status, int statusCode, const std::string& message);

/** The request's JSON object, or an empty one. */
Json bodyOf(const Request& request);

/** Answers status 3 and returns null unless the query or body holds a live "token". */
Player* requirePlayer(const Request& request, Response& response);

/** A captcha round: {"success": 1, "challenge", "gt", "new_captcha"}. */
Json newCaptcha();
/** Whether the body carries the answer to a round that was started and not yet used. */
bool passesCaptcha(const Json& body);

}  // namespace gsk::sandbox::account
