// Payment, agreements and notices on the launcher road.

#include "sandbox/game/features/launcher.h"
#include "sandbox/game/menu.h"

namespace sample {
namespace {

using namespace gsk::sandbox;

// A real game has these from its login.
constexpr char kUid[] = "10001";
constexpr char kUserName[] = "沙盒玩家";
constexpr char kAccessKey[] = "sandbox-access-key";

std::string page(const std::string& name) {
  return servicesAddress() + "/pages/launcher/" + name;
}

void buy(const char* product, int fen) {
  static int orders = 0;
  requestFromLauncher(WICKET_OPEN_PAY, {{"gameId", kGameId},
                                        {"appKey", kAppKey},
                                        {"uid", kUid},
                                        {"accessKey", kAccessKey},
                                        {"userName", kUserName},
                                        {"roleName", "巡星者"},
                                        {"outTradeNo", "order-" + std::to_string(++orders)},
                                        {"productName", product},
                                        {"amount", fen}});
}

std::function<void()> agreement(int type) {
  return [type] {
    requestFromLauncher(WICKET_OPEN_AGREEMENT, {{"gameid", kGameId},
                                                {"appkey", kAppKey},
                                                {"linkurl", page("agreement.html")},
                                                {"type", type}});
  };
}

std::function<void()> notice(int id, const char* name) {
  return [=] { sendToLauncher(id, page(name)); };
}

void closeAccount() {
  requestFromLauncher(WICKET_OPEN_CLOSE_ACCOUNT, {{"gameId", kGameId},
                                                  {"appKey", kAppKey},
                                                  {"uid", kUid},
                                                  {"uname", kUserName},
                                                  {"accessKey", kAccessKey}});
}

const MenuPage kPage(
    50, "Pay and notices",
    {{"pay.small", "Buy 60 gems", [] { buy("60 颗宝石", 600); }},
     {"pay.large", "Buy 6480 gems (refused)", [] { buy("6480 颗宝石", 64800); }},
     {"agreement.privacy", "Privacy agreement", agreement(0)},
     {"agreement.update", "Agreement update", agreement(1)},
     {"agreement.terms", "The game's own terms", agreement(2)},
     {"agreement.native", "Native privacy notice", agreement(4)},
     {"notice.time", "Play-time notice", notice(WICKET_OPEN_ANTI_ADDICTION_TIPS, "play_time.html")},
     {"notice.overtime", "Time is up",
      notice(WICKET_OPEN_OVERTIME_TIPS, "play_time.html?overtime")},
     {"notice.user", "User information", notice(WICKET_OPEN_USER_INFO, "user_info.html")},
     {"notice.logoff", "Close the account", closeAccount}});

}  // namespace
}  // namespace sample
