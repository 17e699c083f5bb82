#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "common/base/settings.h"
#include "gsk/zksdk.h"
#include "platform/os/files.h"
#include "platform/store/store.h"
#include "sandbox/stage/plain_game.h"
#include "tests/support/staged_test.h"

namespace gsk::test {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/** A function of the library under test. */
#define ZK(name) GSK_ENTRY(zk, name)

inline constexpr char kAppCode[] = "starsea";
inline constexpr char kServerTime[] = "/general/v1/server_time";

/** The sandbox's players, by phone. */
inline constexpr char kAdult[] = "13900000001";
inline constexpr char kMinor[] = "13900000002";
inline constexpr char kBanned[] = "13900000003";
inline constexpr char kDeleting[] = "13900000005";
inline constexpr char kNoRealName[] = "13900000006";
inline constexpr char kOutdatedAgreement[] = "13900000007";

/** What a login callback received. */
struct LoginEnd {
  int code;
  std::string uid;
  std::string grantCode;
};

// Each callback reports into an inbox of its own; the game thread fills them in GameWindow_Pump.
inline Inbox<LoginEnd> logins;
inline Inbox<int> logouts;
inline Inbox<int> payments;
inline Inbox<std::pair<int, std::string>> dlcLists;
inline Inbox<std::pair<int, void*>> accountCenters;
inline Inbox<bool> overlays;

inline void onLogin(int code, const char* uid, const char* grantCode) {
  logins.put({code, uid, grantCode});
}
inline void onLogout(int code) {
  logouts.put(code);
}
inline void onPay(int code) {
  payments.put(code);
}
inline void onDlcList(int code, const char* json, void*) {
  dlcLists.put({code, json});
}
inline void onOverlay(bool shown) {
  overlays.put(shown);
}
inline void onAccountCenter(int code, void* user) {
  accountCenters.put({code, user});
}

/** libzksdk in a game over a virtual screen, against the sandbox's account service. */
class ZksdkTest : public StagedTest {
 protected:
  /** Runs `body` in a game that has loaded the library and named the user data paths. */
  void playGame(const std::function<void()>& body) {
    play([&] {
      game.emplace(stage);
      zk = stage.load("zksdk");
      ZK(ZkSdkSetUserDataPath)(stage.userData().c_str());
      ZK(ZkSdkSetExtraConfig)(Json{{"sdk_data_path", storeFolder()}}.dump().c_str());
      body();
    });
  }

  /** ZkSdkInitLibrary and ZkSdkInit, then waits until an account can be asked for. */
  void start() {
    const size_t earlier = services.requests(kServerTime).size();
    ZK(ZkSdkInitLibrary)(game->handle());
    ASSERT_EQ(ZK(ZkSdkInit)(kAppCode, onLogout, onOverlay), ZKSDK_INIT_STARTED);
    services.awaitRequests(kServerTime, earlier + 1);
  }

  /** Logs in and returns how it ended. */
  LoginEnd login(int (*how)(ZkSdkLoginCallback) = nullptr) {
    const int posted = (how ? how : ZK(ZkSdkLogin))(onLogin);
    EXPECT_EQ(posted, ZKSDK_LOGIN_POSTED);
    return logins.next();
  }

  std::string storeFolder() const { return (stage.userData() / "mmkv").string(); }

  /** The login cache as the library and N7CoreUI keep it, opened with the kit's key. */
  std::optional<Store> loginCache() const {
    Settings settings;
    settings.overlay(stage.kit() / "gsk.ini");
    return Store::open(storeFolder(), "login_cache",
                       settings.key("account_store_key").value_or(""));
  }

  /** Leaves the player's account in the cache, as a session of an earlier run does. */
  void cacheAccount(const std::string& phone, bool sessionOpen = true) {
    const Json issued =
        parseJson(services.post("/sandbox/account/token", Json{{"phone", phone}}.dump()))
            .value_or(Json::object());
    auto cache = loginCache();
    ASSERT_TRUE(cache);
    cache->setString("user_account", phone);
    cache->setString("user_token", issued["data"]["token"].get<std::string>());
    if (sessionOpen) cache->setBool("login_status", true);
  }

  /** The library's log in this run. */
  std::string log() const {
    return os::readFile(stage.userData() / "sdklogs" / "zksdk_pc.log").value_or("");
  }

  /** The telemetry events of this name that the library reported. */
  std::vector<Json> events(std::string_view name) const {
    std::vector<Json> found;
    for (const Json& event : stage.events()) {
      if (member(event, "call") == "EventLogEvent" && member(event, "name") == name) {
        found.push_back(event["properties"]);
      }
    }
    return found;
  }

  std::optional<PlainGame> game;
  os::Library zk;
};

}  // namespace gsk::test
