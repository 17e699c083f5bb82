#include "tests/accountsdk/core/zksdk_fixture.h"

namespace gsk::test {
namespace {

TEST_F(ZksdkTest, CachedSessionLogsInReadsTheDlcsAndPaysNothing) {
  cacheAccount(kAdult);
  playGame([&] {
    start();
    const LoginEnd end = login();
    EXPECT_EQ(end.code, ZKSDK_LOGIN_OK);
    EXPECT_FALSE(end.uid.empty());
    EXPECT_FALSE(end.grantCode.empty());
    EXPECT_EQ(ZK(ZkSdkLogin)(onLogin), ZKSDK_LOGIN_POSTED) << "a new login after the first";
    EXPECT_EQ(logins.next().code, ZKSDK_LOGIN_OK);

    ZK(ZkSdkQueryPurchasedDLCList)(onDlcList, nullptr);
    const auto [code, json] = dlcLists.next();
    EXPECT_EQ(code, 0);
    EXPECT_THAT(json, HasSubstr(R"("channelProductCodeList": [)"));
    EXPECT_THAT(json, HasSubstr(R"("dlc_soundtrack")"));

    char account[6];
    EXPECT_EQ(ZK(ZkSdkGetAutoLoginAccount)(nullptr, 0), 12);
    EXPECT_EQ(ZK(ZkSdkGetAutoLoginAccount)(account, sizeof account), 12);
    EXPECT_STREQ(account, "13900");

    // The second payment comes while the first runs; each ends once, and none is paid.
    EXPECT_EQ(ZK(ZkSdkPayByPayment)("gems", "{}", onPay), 0);
    EXPECT_EQ(ZK(ZkSdkPayByPayment)("gems", "{}", onPay), 0);
    EXPECT_THAT(payments.await(2), ElementsAre(ZKSDK_NOT_PAID, ZKSDK_NOT_PAID));
    services.awaitRequests("/user/pay/order/v2/create/app_product");
    EXPECT_THAT(log(), HasSubstr("no payment window exists"));

    ZK(ZkSdkLogOut)();
    ZK(ZkSdkQueryPurchasedDLCList)(onDlcList, nullptr);
    EXPECT_EQ(dlcLists.next().first, 1);
    EXPECT_THAT(logouts.all(), IsEmpty()) << "the game's own logout is not reported back";
  });
  auto cache = loginCache();
  EXPECT_FALSE(cache->getString("user_account"));
  EXPECT_FALSE(cache->getBool("login_status"));
}

TEST_F(ZksdkTest, AutomaticLoginTakesTheCacheWhereAManualOneNeedsItsSession) {
  cacheAccount(kAdult, /*sessionOpen=*/false);
  playGame([&] {
    start();
    EXPECT_EQ(login().code, ZKSDK_LOGIN_FAILED);
    EXPECT_EQ(login(ZK(ZkSdkAutoLogin)).code, ZKSDK_LOGIN_OK);
    // The result reaches the game before the event has been written.
    await("the automatic login's end", [&] { return !events("c_ForceAutoLogin_end").empty(); });
    EXPECT_EQ(events("c_ForceAutoLogin_end").back()["c_code"], 0);
  });
  EXPECT_EQ(loginCache()->getBool("login_status"), true);
}

struct Refusal {
  const char* phone;
  const char* reason;
  bool keepsAccount;
};

class RefusedLoginTest : public ZksdkTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedLoginTest, EndsOnceWithTheReasonLogged) {
  cacheAccount(GetParam().phone);
  playGame([&] {
    start();
    const LoginEnd end = login();
    EXPECT_EQ(end.code, ZKSDK_LOGIN_FAILED);
    EXPECT_EQ(end.uid, "");
    EXPECT_EQ(end.grantCode, "");
    EXPECT_THAT(log(), HasSubstr(std::string("login failed: ") + GetParam().reason));
    EXPECT_THAT(services.requests("/user/oauth2/v2/grant"), IsEmpty());
    // Whatever else was under way has answered by the end of a second login.
    EXPECT_EQ(login().code, ZKSDK_LOGIN_FAILED);
    EXPECT_EQ(logins.all().size(), 2u);
  });
  EXPECT_EQ(loginCache()->getString("user_account").has_value(), GetParam().keepsAccount);
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, RefusedLoginTest,
    ::testing::Values(Refusal{kBanned, "the account is banned", true},
                      Refusal{kDeleting, "the account is to be deleted", true},
                      Refusal{kOutdatedAgreement,
                              "the account has not agreed to the latest agreement", true},
                      Refusal{kNoRealName, "the account has no real name", true}));

TEST_F(ZksdkTest, PaidAppNotBoughtIsRefused) {
  cacheAccount(kAdult);
  playGame([&] {
    ZK(ZkSdkInitLibrary)(game->handle());
    ASSERT_EQ(ZK(ZkSdkInit)("zk_paid_app", onLogout, nullptr), ZKSDK_INIT_STARTED);
    EXPECT_EQ(login().code, ZKSDK_LOGIN_FAILED);
    EXPECT_THAT(log(), HasSubstr("login failed: the app is not paid for"));
  });
  EXPECT_EQ(services.requests("/user/pay/v1/query_app_order").size(), 1u);
  EXPECT_THAT(services.requests("/user/oauth2/v2/grant"), IsEmpty());
}

TEST_F(ZksdkTest, ExpiredTokenDropsTheCachedAccount) {
  cacheAccount(kAdult);
  services.post("/sandbox/account/expire");
  playGame([&] {
    start();
    EXPECT_EQ(login().code, ZKSDK_LOGIN_FAILED);
    EXPECT_THAT(log(), HasSubstr("login failed: the account service no longer knows the token"));
    EXPECT_EQ(ZK(ZkSdkGetAutoLoginAccount)(nullptr, 0), -1);
  });
  EXPECT_FALSE(loginCache()->getString("user_token"));
}

TEST_F(ZksdkTest, LogoutDuringALoginEndsIt) {
  cacheAccount(kAdult);
  services.script("/user/oauth2/v2/grant", {.action = Scripted::Action::Hold});
  playGame([&] {
    start();
    ASSERT_EQ(ZK(ZkSdkLogin)(onLogin), ZKSDK_LOGIN_POSTED);
    await("the grant to be asked for",
          [&] { return !services.requests("/user/oauth2/v2/grant").empty(); });
    ZK(ZkSdkLogOut)();
    EXPECT_EQ(logins.next().code, ZKSDK_LOGIN_FAILED);
    services.release("/user/oauth2/v2/grant");
    services.awaitRequests("/user/oauth2/v2/grant");
    EXPECT_EQ(login().code, ZKSDK_LOGIN_FAILED) << "the logout also closed the session";
    EXPECT_EQ(logins.all().size(), 2u);
    EXPECT_THAT(log(), HasSubstr("login failed: a logout ended the login"));
  });
}

}  // namespace
}  // namespace gsk::test

namespace gsk::test {
namespace {

TEST_F(ZksdkTest, CustomerServiceOpensInTheBrowserWithTheToken) {
  cacheAccount(kAdult);
  const std::string token = loginCache()->getString("user_token").value();
  playGame([&] {
    start();
    ASSERT_EQ(login().code, ZKSDK_LOGIN_OK);
    ZK(ZkSdkOpenCustomerServiceCenter)();
    await("the browser", [&] { return !stage.openedLinks().empty(); });
  });
  EXPECT_THAT(stage.openedLinks(), ElementsAre(services.http() + "/?zk_token=" + token));
  EXPECT_EQ(events("c_service_start").size(), 1u);
}

}  // namespace
}  // namespace gsk::test
