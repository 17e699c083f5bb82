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
  };
  std::vector<Round> rounds(8);
  rounds.push_back({.unInits = 2});
  rounds.push_back({.init = false});
  rounds.push_back({});
  rounds.push_back({.before = Before::FailedStart});
  rounds.push_back({.before = Before::HeldStart});
  rounds.push_back({});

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
      for (int unInit = 0; unInit < round.unInits; ++unInit) ZK(ZkSdkUnInit)();
      if (round.before == Before::HeldStart) {
        EXPECT_EQ(logins.next().code, ZKSDK_LOGIN_FAILED);
        ++answers;
        services.release(kServerTime);
      }
      if (round.init) {
        EXPECT_EQ(ZK(ZkSdkInit)(kAppCode, onLogout, nullptr), ZKSDK_INIT_STARTED);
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

template <int kThread>
void onThreadsLogin(int, const char*, const char*) {
  ++answered[kThread];
}

constexpr ZkSdkLoginCallback kThreadsLogins[kLoginThreads] = {onThreadsLogin<0>, onThreadsLogin<1>,
                                                              onThreadsLogin<2>, onThreadsLogin<3>};

int sumOf(const std::atomic<int> (&counts)[kLoginThreads]) {
  int sum = 0;
  for (const std::atomic<int>& count : counts) sum += count;
  return sum;
}

// Each login thread posts a number of logins, and waits for each one's answer before it asks
// again, so that a lost one stops it. Every
// second start is held at its server time until logins have been posted meanwhile: those wait for
// the start together.
TEST_F(ZksdkTest, EveryPostedLoginIsAnsweredOnceWhileAnotherThreadEndsAndStartsTheLibrary) {
  constexpr int kLogins = 125;
  constexpr int kRestarts = 16;
  constexpr auto kAnswerTime = std::chrono::seconds(20);
  cacheAccount(kAdult);
  playGame([&] {
    start();
    std::atomic<int> posted[kLoginThreads] = {};
    std::atomic<int> lost = 0;
    std::atomic<int> finished = 0;
    std::vector<std::thread> threads;
    for (int index = 0; index < kLoginThreads; ++index) {
      threads.emplace_back([&, index] {
        while (posted[index] < kLogins && lost == 0) {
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
    const auto waitFor = [&](const std::atomic<int>(&counts)[kLoginThreads], int more) {
      const int wanted = sumOf(counts) + more;
      while (finished < kLoginThreads && sumOf(counts) < wanted) std::this_thread::yield();
    };
    threads.emplace_back([&] {
      for (int restart = 0; restart < kRestarts && finished < kLoginThreads; ++restart) {
        const bool held = restart % 2 == 0;
        if (held) services.script(kServerTime, {.action = Scripted::Action::Hold});
        ZK(ZkSdkUnInit)();
        while (ZK(ZkSdkInit)(kAppCode, onLogout, nullptr) == ZKSDK_INIT_ALREADY) {
          std::this_thread::yield();
        }
        if (held) {
          waitFor(posted, 2);
          services.release(kServerTime);
        }
        waitFor(answered, 2);
      }
      ++finished;
    });
    await(
        "the threads' end", [&] { return finished == kLoginThreads + 1; },
        std::chrono::seconds(300));
    for (std::thread& thread : threads) thread.join();
    // An answer that came twice would have come by the time the library answers one more login.
    EXPECT_EQ(login().code, ZKSDK_LOGIN_OK);
    EXPECT_EQ(lost, 0);
    for (int index = 0; index < kLoginThreads; ++index) {
      EXPECT_EQ(answered[index], posted[index]) << "thread " << index;
    }
  });
}

}  // namespace
}  // namespace gsk::test
