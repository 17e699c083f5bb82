#include <atomic>
#include <thread>

#include "tests/accountsdk/core/zksdk_fixture.h"

namespace gsk::test {
namespace {

TEST_F(ZksdkTest, RefusalsAnswerOnceEachAndAtOnce) {
  playGame([&] {
    EXPECT_EQ(ZK(ZkSdkLogin)(onLogin), ZKSDK_LOGIN_NOT_INITED);
    EXPECT_EQ(ZK(ZkSdkAutoLogin)(onLogin), ZKSDK_LOGIN_NOT_INITED);
    ZK(ZkSdkInitLibrary)(game->handle());
    EXPECT_EQ(ZK(ZkSdkInit)("", onLogout, nullptr), ZKSDK_INIT_NO_APP_CODE);
    EXPECT_EQ(ZK(ZkSdkInit)(nullptr, onLogout, nullptr), ZKSDK_INIT_NO_APP_CODE);
    EXPECT_EQ(ZK(ZkSdkGetAutoLoginAccount)(nullptr, 0), -1);
    EXPECT_EQ(ZK(ZkSdkInit)(kAppCode, onLogout, nullptr), ZKSDK_INIT_STARTED);
    EXPECT_EQ(ZK(ZkSdkInit)(kAppCode, onLogout, nullptr), ZKSDK_INIT_ALREADY);
    services.awaitRequests("/general/v1/server_time");

    // Nobody is logged in.
    EXPECT_EQ(ZK(ZkSdkPayByPayment)("gems", "{}", onPay), 1);
    int user = 0;
    EXPECT_EQ(ZK(ZkSdkShowAccountCenter)(onAccountCenter, &user), 1);
    EXPECT_EQ(ZK(ZkSdkShowAccountCenter)(nullptr, nullptr), 1);
    EXPECT_EQ(ZK(ZkSdkOpenProfile)(&user), 1);
    ZK(ZkSdkQueryPurchasedDLCList)(onDlcList, nullptr);
    EXPECT_EQ(ZK(ZkSdkGetAutoLoginAccount)(nullptr, 0), -1);
    EXPECT_EQ(login().code, ZKSDK_LOGIN_FAILED) << "no token, and no window to ask for one";

    EXPECT_EQ(accountCenters.await(1), (std::vector<std::pair<int, void*>>{{1, &user}}));
    EXPECT_EQ(dlcLists.await(1), (std::vector<std::pair<int, std::string>>{{1, ""}}));
    // Anything that would have come meanwhile has come by now.
    EXPECT_EQ(login().code, ZKSDK_LOGIN_FAILED);
    EXPECT_EQ(accountCenters.all().size(), 1u);
    EXPECT_THAT(payments.all(), IsEmpty());
    EXPECT_EQ(logins.all().size(), 2u);
    EXPECT_THAT(log(), HasSubstr("login failed: no token to log in with"));
  });
}

TEST_F(ZksdkTest, AStartThatFailedAtTheCallAnswersEveryLaterCallWithItsFailure) {
  playGame([&] {
    ::unsetenv("DISPLAY");
    ZK(ZkSdkInitLibrary)(game->handle());
    EXPECT_EQ(ZK(ZkSdkInit)(kAppCode, onLogout, nullptr), ZKSDK_INIT_FAILED);
    ZK(ZkSdkQueryPurchasedDLCList)(onDlcList, nullptr);
    int user = 0;
    EXPECT_EQ(ZK(ZkSdkShowAccountCenter)(onAccountCenter, &user), 1);
    EXPECT_EQ(ZK(ZkSdkLogin)(onLogin), ZKSDK_LOGIN_NOT_INITED);
    EXPECT_EQ(ZK(ZkSdkInit)(kAppCode, onLogout, nullptr), ZKSDK_INIT_FAILED) << "tried again";
    EXPECT_EQ(dlcLists.await(1), (std::vector<std::pair<int, std::string>>{{1, ""}}));
    EXPECT_EQ(accountCenters.await(1), (std::vector<std::pair<int, void*>>{{1, &user}}));
    EXPECT_THAT(logins.all(), IsEmpty());
  });
}

TEST_F(ZksdkTest, InitAfterUnInitServesAgain) {
  cacheAccount(kAdult);
  playGame([&] {
    start();
    const LoginEnd first = login();
    ASSERT_EQ(first.code, ZKSDK_LOGIN_OK);
    EXPECT_EQ(first.uid.empty(), false);

    ZK(ZkSdkUnInit)();
    await("the library to end", [&] { return ZK(ZkSdkInit)(kAppCode, onLogout, nullptr) == 0; });
    services.awaitRequests("/general/v1/server_time", 2);
    const LoginEnd second = login();
    EXPECT_EQ(second.code, ZKSDK_LOGIN_OK);
    EXPECT_EQ(second.uid, first.uid);
    EXPECT_NE(second.grantCode, first.grantCode);
    EXPECT_EQ(ZK(ZkSdkPayByPayment)("gems", "{}", onPay), 0) << "the old pay status is gone";
    EXPECT_EQ(payments.next(), ZKSDK_NOT_PAID);
  });
  EXPECT_EQ(loginCache()->getString("user_account"), kAdult) << "the stores opened again";
}

// The end that ZkSdkUnInit asks for runs later, on the UI thread. A start asked for meanwhile comes
// after it, whatever state the ended start had reached, and every login posted gets one answer.
TEST_F(ZksdkTest, InitRightAfterUnInitTakesEffectAfterIt) {
  cacheAccount(kAdult);
  enum class Before { Ready, FailedStart, HeldStart };
  struct Round {
    Before before = Before::Ready;
    int unInits = 1;
    bool init = true;
    /** How often the round's ends and start follow each other before its login. */
    int restarts = 1;
  };
  std::vector<Round> rounds(8);
  rounds.push_back({.unInits = 2});
  rounds.push_back({.init = false});
  rounds.push_back({});
  rounds.push_back({.before = Before::FailedStart});
  rounds.push_back({.before = Before::HeldStart});
  rounds.push_back({});
  // The second end may come after the first start's set-up has run, or before it, or between its
  // parts; each is met in a few rounds.
  for (int round = 0; round < 40; ++round) rounds.push_back({.restarts = 2});

  const auto restart = [&] {
    ZK(ZkSdkUnInit)();
    await("the library to end",
          [&] { return ZK(ZkSdkInit)(kAppCode, onLogout, nullptr) == ZKSDK_INIT_STARTED; });
  };
  playGame([&] {
    size_t answers = 1;
    start();
    ASSERT_EQ(login().code, ZKSDK_LOGIN_OK);
    for (size_t index = 0; index < rounds.size(); ++index) {
      SCOPED_TRACE("round " + std::to_string(index));
      const Round& round = rounds[index];
      if (round.before == Before::FailedStart) {
        services.script("/app/v1/config", {.status = 503, .body = "busy", .times = 1});
        restart();
        await("the failed start",
              [&] { return log().find("get app Config fail") != std::string::npos; });
      }
      if (round.before == Before::HeldStart) {
        // A login that waits for a start hears when that start is ended instead.
        services.script(kServerTime, {.action = Scripted::Action::Hold});
        const size_t asked = services.requests(kServerTime).size();
        restart();
        await("the server time to be asked for",
              [&] { return services.requests(kServerTime).size() > asked; });
        ASSERT_EQ(ZK(ZkSdkLogin)(onLogin), ZKSDK_LOGIN_POSTED);
      }
      for (int restart = 0; restart < round.restarts; ++restart) {
        for (int unInit = 0; unInit < round.unInits; ++unInit) ZK(ZkSdkUnInit)();
        if (round.before == Before::HeldStart) {
          EXPECT_EQ(logins.next().code, ZKSDK_LOGIN_FAILED);
          ++answers;
          services.release(kServerTime);
        }
        if (round.init) {
          EXPECT_EQ(ZK(ZkSdkInit)(kAppCode, onLogout, nullptr), ZKSDK_INIT_STARTED);
        }
      }
      const int posted = ZK(ZkSdkLogin)(onLogin);
      // Without a new start, a login that comes before the end has run is answered by it.
      if (!round.init && posted == ZKSDK_LOGIN_NOT_INITED) continue;
      ASSERT_EQ(posted, ZKSDK_LOGIN_POSTED);
      EXPECT_EQ(logins.next().code, round.init ? ZKSDK_LOGIN_OK : ZKSDK_LOGIN_FAILED);
      ++answers;
    }
    // The last round's answer came after any second answer of the rounds before.
    EXPECT_EQ(logins.all().size(), answers);
  });
}

}  // namespace
}  // namespace gsk::test

namespace gsk::test {
namespace {

TEST_F(ZksdkTest, UnwritableUserDataPathLeavesTheLibraryWorking) {
  cacheAccount(kAdult);
  const auto blocked = stage.home() / "a-file";
  os::replaceFile(blocked, "not a folder");
  playGame([&] {
    ZK(ZkSdkSetUserDataPath)(blocked.c_str());
    start();
    EXPECT_EQ(login().code, ZKSDK_LOGIN_OK);
  });
  EXPECT_FALSE(std::filesystem::exists(stage.userData() / "sdklogs"));
}

TEST_F(ZksdkTest, EmptyUserDataPathMeansTheLibrarysFolder) {
  playGame([&] {
    ZK(ZkSdkSetUserDataPath)("");
    start();
  });
  EXPECT_TRUE(std::filesystem::exists(stage.kit() / "sdklogs" / "zksdk_pc.log"));
  EXPECT_TRUE(std::filesystem::exists(stage.kit() / "sdkdata" / "sdk_zksdk_data_1"));
}

}  // namespace
}  // namespace gsk::test

namespace gsk::test {
namespace {

Inbox<int> laterLogins;

void onLaterLogin(int code, const char*, const char*) {
  laterLogins.put(code);
}

TEST_F(ZksdkTest, LoginsAskedForDuringTheStartAnswerOnceToTheNewestCallback) {
  cacheAccount(kAdult);
  services.script(kServerTime, {.action = Scripted::Action::Hold});
  playGame([&] {
    ZK(ZkSdkInitLibrary)(game->handle());
    ASSERT_EQ(ZK(ZkSdkInit)(kAppCode, onLogout, nullptr), ZKSDK_INIT_STARTED);
    EXPECT_EQ(ZK(ZkSdkLogin)(onLogin), ZKSDK_LOGIN_POSTED);
    EXPECT_EQ(ZK(ZkSdkLogin)(onLaterLogin), ZKSDK_LOGIN_POSTED);
    await("the server time to be asked for",
          [&] { return !services.requests(kServerTime).empty(); });
    services.release(kServerTime);
    EXPECT_EQ(laterLogins.next(), ZKSDK_LOGIN_OK);
    // Had the first login run too, its end would come before that of a login asked for now.
    EXPECT_EQ(ZK(ZkSdkLogin)(onLaterLogin), ZKSDK_LOGIN_POSTED);
    EXPECT_EQ(laterLogins.next(), ZKSDK_LOGIN_OK);
    EXPECT_THAT(logins.all(), ElementsAre(::testing::Field(&LoginEnd::code, ZKSDK_LOGIN_FAILED)))
        << "the login replaced ends once";
  });
  EXPECT_EQ(services.requests("/user/oauth2/v2/grant").size(), 2u);
}

}  // namespace
}  // namespace gsk::test

namespace gsk::test {
namespace {

TEST_F(ZksdkTest, FailedStartIsTriedAgainByTheNextLogin) {
  cacheAccount(kAdult);
  services.script("/app/v1/config", {.status = 503, .body = "busy", .times = 1});
  playGame([&] {
    ZK(ZkSdkInitLibrary)(game->handle());
    ASSERT_EQ(ZK(ZkSdkInit)(kAppCode, onLogout, nullptr), ZKSDK_INIT_STARTED);
    services.awaitRequests("/app/v1/config");
    await("the failed start",
          [&] { return log().find("get app Config fail") != std::string::npos; });
    EXPECT_EQ(login().code, ZKSDK_LOGIN_OK);
    EXPECT_EQ(ZK(ZkSdkInit)(kAppCode, onLogout, nullptr), ZKSDK_INIT_ALREADY);
  });
  EXPECT_EQ(services.requests("/app/v1/config").size(), 2u);
  const std::vector<Json> starts = events("zk_c_config_start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0]["request_type"], 1);
  EXPECT_EQ(starts[1]["request_type"], 2);
}

}  // namespace
}  // namespace gsk::test

namespace gsk::test {
namespace {

constexpr int kLoginThreads = 4;
std::atomic<int> answered[kLoginThreads];
std::atomic<int> servedLogins = 0;

template <int kThread>
void onThreadsLogin(int code, const char*, const char*) {
  if (code == ZKSDK_LOGIN_OK) ++servedLogins;
  ++answered[kThread];
}

constexpr ZkSdkLoginCallback kThreadsLogins[kLoginThreads] = {onThreadsLogin<0>, onThreadsLogin<1>,
                                                              onThreadsLogin<2>, onThreadsLogin<3>};

int sumOf(const std::atomic<int> (&counts)[kLoginThreads]) {
  int sum = 0;
  for (const std::atomic<int>& count : counts) sum += count;
  return sum;
}

// Each login thread posts logins until the restarts are over, and waits for each one's answer
// before it asks again, so that a lost one stops it. The library is ended and started again, every
// second time twice in a row, from the game thread and then from another one; each start must
// serve a login before the next restart, so that a start that never completes shows at once. Every
// second start is held at its server time until logins have been posted meanwhile: those wait for
// the start together.
TEST_F(ZksdkTest, EveryPostedLoginIsAnsweredOnceWhileTheLibraryIsEndedAndStartedAgain) {
  constexpr int kRestarts = 40;
  constexpr auto kAnswerTime = std::chrono::seconds(20);
  cacheAccount(kAdult);
  playGame([&] {
    start();
    for (const bool onGameThread : {true, false}) {
      SCOPED_TRACE(onGameThread ? "restarted on the game thread" : "restarted on another thread");
      for (std::atomic<int>& count : answered) count = 0;
      std::atomic<int> posted[kLoginThreads] = {};
      std::atomic<int> lost = 0;
      std::atomic<bool> restarted = false;
      std::atomic<int> finished = 0;
      std::vector<std::thread> threads;
      for (int index = 0; index < kLoginThreads; ++index) {
        threads.emplace_back([&, index] {
          while (!restarted && lost == 0) {
            if (ZK(ZkSdkAutoLogin)(kThreadsLogins[index]) != ZKSDK_LOGIN_POSTED) {
              std::this_thread::yield();
              continue;
            }
            const int wanted = ++posted[index];
            const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
            while (answered[index] < wanted && std::chrono::steady_clock::now() < deadline) {
              std::this_thread::yield();
            }
            if (answered[index] < wanted) ++lost;
          }
          ++finished;
        });
      }
      // On the game thread the wait pumps, and so lets the answers in.
      const auto waitFor = [&](const std::function<int()>& count, int more) {
        const int wanted = count() + more;
        return waitUntil([&] { return lost > 0 || count() >= wanted; }, kAnswerTime) && lost == 0;
      };
      const auto restart = [&] {
        for (int round = 0; round < kRestarts && lost == 0; ++round) {
          const bool held = round % 2 == 0;
          if (held) services.script(kServerTime, {.action = Scripted::Action::Hold});
          for (int again = round % 4 < 2 ? 1 : 2; again > 0; --again) {
            ZK(ZkSdkUnInit)();
            while (ZK(ZkSdkInit)(kAppCode, onLogout, nullptr) == ZKSDK_INIT_ALREADY) {
              std::this_thread::yield();
            }
          }
          if (held) {
            waitFor([&] { return sumOf(posted); }, 2);
            services.release(kServerTime);
          }
          if (!waitFor([] { return servedLogins.load(); }, 1)) {
            ADD_FAILURE() << "the start of round " << round << " served no login";
            break;
          }
        }
        restarted = true;
      };
      if (onGameThread) {
        restart();
      } else {
        threads.emplace_back(restart);
      }
      await(
          "the threads' end", [&] { return restarted && finished == kLoginThreads; },
          std::chrono::seconds(300));
      for (std::thread& thread : threads) thread.join();
      // An answer that came twice would have come by the time the library answers one more login.
      EXPECT_EQ(login().code, ZKSDK_LOGIN_OK);
      EXPECT_EQ(lost, 0);
      for (int index = 0; index < kLoginThreads; ++index) {
        EXPECT_EQ(answered[index], posted[index]) << "thread " << index;
      }
    }
  });
}

}  // namespace
}  // namespace gsk::test

namespace gsk::test {
namespace {

TEST_F(ZksdkTest, ADlcListAskedForBeforeTheEndIsAnsweredByIt) {
  constexpr char kDlcProducts[] = "/user/pay/v1/query_dlc_product";
  cacheAccount(kAdult);
  playGame([&] {
    start();
    ASSERT_EQ(login().code, ZKSDK_LOGIN_OK);
    services.script(kDlcProducts, {.action = Scripted::Action::Hold});
    ZK(ZkSdkQueryPurchasedDLCList)(onDlcList, nullptr);
    await("the list to be asked for", [&] { return !services.requests(kDlcProducts).empty(); });
    ZK(ZkSdkUnInit)();
    EXPECT_EQ(dlcLists.next(), (std::pair<int, std::string>{1, ""}));
    services.release(kDlcProducts);
  });
}

}  // namespace
}  // namespace gsk::test
