#include "accountsdk/core/net/net_work_assist.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include "accountsdk/core/net/language_strings.h"
#include "common/account/mmkv_util.h"
#include "common/base/log.h"
#include "tests/support/staged_test.h"

namespace gsk::zksdk {
namespace {

using namespace ::testing;
using namespace gsk::test;
using namespace std::chrono_literals;

constexpr char kAdult[] = "13900000001";
constexpr char kMinor[] = "13900000002";
constexpr char kBanned[] = "13900000003";
constexpr char kGuarded[] = "13900000004";

/** A game run's Qt, its stores and the account service's road, with every log line kept. */
class Road {
 public:
  explicit Road(const Stage& stage, NetContext context = {}) {
    log::toSink(
        [this](log::Level, const log::Place&, std::string_view line) { lines.emplace_back(line); },
        log::Level::Debug);
    whileWaiting([] { QCoreApplication::processEvents(); });
    MmkvUtil::instance().init(stage.userData().string(), (stage.userData() / "mmkv").string());
    NetWorkAssist::instance().createImpl(std::move(context));
  }
  ~Road() { NetWorkAssist::instance().destroyImpl(); }

  NetWorkAssist& net = NetWorkAssist::instance();
  std::vector<std::string> lines;

 private:
  int argc_ = 0;
  QCoreApplication application_{argc_, nullptr};
};

/** Sends with a callback that takes the reply, and waits for it. */
NetworkResponse answer(const std::function<void(NetworkCallback)>& send) {
  std::optional<NetworkResponse> reply;
  send([&](const NetworkResponse& response) {
    EXPECT_FALSE(reply) << "answered twice";
    reply = response;
    return true;
  });
  await("the reply", [&] { return reply.has_value(); });
  return *reply;
}

/** The next emission of a signal of NetWorkAssist, after `send`. */
template <class Record>
Record awaitSignal(void (NetWorkAssist::*signal)(QNetworkReply::NetworkError, const Record&),
                   const std::function<void()>& send) {
  std::optional<Record> record;
  const auto connection =
      QObject::connect(&NetWorkAssist::instance(), signal,
                       [&](QNetworkReply::NetworkError, const Record& value) { record = value; });
  send();
  await("the signal", [&] { return record.has_value(); });
  QObject::disconnect(connection);
  return *record;
}

QString tokenOf(Services& services, const char* phone) {
  const Json reply = Json::parse(
      services.post("/sandbox/account/token", fmt::format(R"({{"phone": "{}"}})", phone)));
  return QString::fromStdString(reply["data"]["token"].get<std::string>());
}

StringMap session(const QString& token) {
  return {{"appCode", "zk_demo"}, {"token", token}};
}

using AccountRoad = HeadlessTest;

TEST_F(AccountRoad, PasswordLoginThroughGrantPurchaseAndLogout) {
  play([&] {
    Road road(stage);
    const LoginInfo login = parseScanLoginInfo(
        answer([&](NetworkCallback done) {
          road.net.postJson(api::kTokenByPhonePassword,
                            {{"phone", kAdult}, {"password", "demo1234"}}, std::move(done));
        }).bytearray);
    ASSERT_EQ(login.status, 0);
    EXPECT_EQ(login.zkId, "zk1001");
    const QString token = login.token;

    const UserBasicInfo user = awaitSignal(&NetWorkAssist::user_info_v1_basic, [&] {
      road.net.requestGet(api::kUserBasicInfo, session(token));
    });
    EXPECT_EQ(user.error, 0);
    EXPECT_EQ(user.httpCode, 200);
    EXPECT_EQ(user.zkId, "zk1001");
    EXPECT_FALSE(user.isMinor);

    const GrantInfo grant = awaitSignal(&NetWorkAssist::user_oauth2_v2_grant, [&] {
      road.net.postJson(api::kGrant, {{"appCode", "zk_demo"}, {"token", token}});
    });
    EXPECT_EQ(grant.status, 0);
    EXPECT_FALSE(grant.code.isEmpty());
    EXPECT_GT(grant.ts, QDateTime::currentSecsSinceEpoch());

    const DlcProductListInfo products = parseProductList(
        answer([&](NetworkCallback done) {
          road.net.requestGet(api::kDlcProducts, session(token), {}, std::move(done));
        }).bytearray);
    EXPECT_EQ(QJsonDocument::fromJson(products.productList.toUtf8())["productList"].toArray(),
              QJsonArray({"dlc_soundtrack"}));

    const QueryPaymentConfigInfo order =
        awaitSignal(&NetWorkAssist::user_pay_order_v2_create_app_product, [&] {
          road.net.postJson(
              api::kPaymentConfig,
              {{"appCode", "zk_demo"}, {"token", token}, {"productId", "dlc_artbook"}});
        });
    EXPECT_EQ(order.amount, 2500);
    ASSERT_EQ(order.payment.size(), 2);
    services.post("/sandbox/account/pay",
                  fmt::format(R"({{"orderId": "{}"}})", order.orderId.toStdString()));
    const PayOrderStateInfo state = awaitSignal(&NetWorkAssist::pay_order_v1_state, [&] {
      road.net.requestGet(api::kOrderState, {{"orderId", order.orderId}});
    });
    EXPECT_EQ(state.pc, 1);

    const auto status = [&](NetworkEventId id, QJsonObject body) {
      body["appCode"] = "zk_demo";
      body["token"] = token;
      return parseEnvelope(answer([&](NetworkCallback done) {
                             road.net.postJson(id, body, std::move(done));
                           }).bytearray)
          .status;
    };
    // Pausing the game ends nothing; the user center's logout ends the token.
    EXPECT_EQ(status(api::kOnlineLogout, {{"type", 0}}), 0);
    EXPECT_EQ(status(api::kOnlineLogout, {{"type", 1}}), 0);
    EXPECT_EQ(status(api::kLogout, {}), 0);
    EXPECT_EQ(status(api::kOnlineLogout, {{"type", 1}}), 3);
    int invalidations = 0;
    QObject::connect(&road.net, &NetWorkAssist::tokenInvalid, [&] { ++invalidations; });
    const UserBasicInfo after = awaitSignal(&NetWorkAssist::user_info_v1_basic, [&] {
      road.net.requestGet(api::kUserBasicInfo, session(token));
    });
    EXPECT_EQ(after.status, 3);
    EXPECT_EQ(invalidations, 1);

    // Once for each of the two requests, and for each reply that went on to the signals.
    const auto linesWith = [&](const char* part) {
      return std::ranges::count_if(road.lines, Matches(HasSubstr(part)));
    };
    EXPECT_EQ(linesWith("url NetworkEventId:401"), 2);
    EXPECT_EQ(linesWith("onParseResponse:NetworkEventId:401 "), 2);
    for (const std::string& line : road.lines) {
      EXPECT_THAT(line, Not(HasSubstr(token.toStdString())));
    }
  });
  auto basic = services.requests("/user/info/v1/basic");
  ASSERT_EQ(basic.size(), 2u);
  EXPECT_THAT(basic[0].headers, IsSupersetOf({Pair("x-devicetype", "2")}));
  EXPECT_THAT(basic[0].headers["x-deviceid"], MatchesRegex("[0-9a-f]{32}"));
  EXPECT_THAT(basic[0].headers["x-deviceid2"], MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(basic[0].headers["x-deviceid"], basic[1].headers["x-deviceid"]);
}

TEST_F(AccountRoad, AccountsTellWhatKeepsThemOut) {
  play([&] {
    Road road(stage);
    const auto basicOf = [&](const char* phone) {
      const QString token = tokenOf(services, phone);
      return awaitSignal(&NetWorkAssist::user_info_v1_basic,
                         [&] { road.net.requestGet(api::kUserBasicInfo, session(token)); });
    };
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    EXPECT_TRUE(basicOf(kMinor).isMinor);
    const UserBasicInfo banned = basicOf(kBanned);
    EXPECT_EQ(banned.status, 0);
    EXPECT_LT(banned.banStartTs, now);
    EXPECT_GT(banned.banEndTs, now);
    EXPECT_FALSE(banned.banReason.isEmpty());
  });
}

TEST_F(AccountRoad, ServerTimeOnlyFromAValidReply) {
  services.script("/general/v1/server_time",
                  {.body = "<html>portal</html>", .contentType = "text/html", .times = 1});
  services.script("/general/v1/server_time",
                  {.body = R"({"status": "0", "data": {"serverTime": 5}})", .times = 1});
  play([&] {
    Road road(stage);
    const auto time = [&] {
      return awaitSignal(&NetWorkAssist::general_v1_server_time,
                         [&] { road.net.requestGet(api::kServerTime, {}); });
    };
    // The newest script first.
    for (int round = 0; round < 2; ++round) {
      const ServerTime bogus = time();
      EXPECT_EQ(bogus.error, QNetworkReply::UnknownContentError);
      EXPECT_FALSE(bogus.isValid());
    }
    const ServerTime real = time();
    EXPECT_TRUE(real.isValid());
    EXPECT_NEAR(real.serverTime, QDateTime::currentSecsSinceEpoch(), 60);
  });
}

TEST_F(AccountRoad, TransferFailuresReachTheCaller) {
  services.script("/app/v1/config", {.action = Scripted::Action::Hold});
  services.script("/user/info/v1/basic", {.body = "{not json"});
  services.script("/general/v1/send_phone_code", {.action = Scripted::Action::Drop});
  stage.set("hosts", "account_dev", Services::unreachable());
  int serverType = 0;
  play([&] {
    Road road(stage, {.serverType = [&] { return serverType; }, .transferTimeout = 300ms});

    const NetworkResponse stalled = answer([&](NetworkCallback done) {
      road.net.requestGet(api::kAppConfig, {{"appCode", "zk_demo"}}, {}, std::move(done));
    });
    EXPECT_EQ(stalled.error, QNetworkReply::OperationCanceledError);

    const UserBasicInfo garbled = awaitSignal(&NetWorkAssist::user_info_v1_basic, [&] {
      road.net.requestGet(api::kUserBasicInfo, session("t"));
    });
    EXPECT_EQ(garbled.error, 0);
    EXPECT_EQ(garbled.httpCode, 200);
    EXPECT_EQ(garbled.status, -1);

    const BasicCaptcha cut = awaitSignal(&NetWorkAssist::general_v1_send_phone_code, [&] {
      road.net.postJson(api::kSendPhoneCode, {{"phone", kAdult}});
    });
    EXPECT_NE(cut.error, 0);
    EXPECT_EQ(cut.status, -1);

    serverType = 1;
    const ServerTime refused = awaitSignal(&NetWorkAssist::general_v1_server_time,
                                           [&] { road.net.requestGet(api::kServerTime, {}); });
    EXPECT_EQ(refused.error, QNetworkReply::ConnectionRefusedError);
    EXPECT_EQ(refused.httpCode, 0);
  });
  services.release("/app/v1/config");
}

TEST_F(AccountRoad, AnEndedTokenIsToldBeforeTheReplyAndForRepliesWithoutASignal) {
  play([&] {
    Road road(stage);
    std::vector<std::string> heard;
    QObject::connect(&road.net, &NetWorkAssist::tokenInvalid, [&] { heard.push_back("token"); });
    QObject::connect(&road.net, &NetWorkAssist::user_info_v1_basic,
                     [&](QNetworkReply::NetworkError, const UserBasicInfo& info) {
                       heard.push_back("basic " + std::to_string(info.status));
                     });
    road.net.requestGet(api::kUserBasicInfo, session("never-issued"));
    await("the basic information", [&] { return heard.size() == 2; });
    EXPECT_THAT(heard, ElementsAre("token", "basic 3"));

    // The online state has no signal of its own; an ended token is still told.
    road.net.postJson(api::kOnlineLogout, {{"type", 1}, {"token", "never-issued"}});
    await("the online state", [&] { return heard.size() == 3; });
    EXPECT_EQ(heard.back(), "token");

    // A callback that takes the reply keeps it from the dispatcher.
    EXPECT_EQ(parseEnvelope(answer([&](NetworkCallback done) {
                              road.net.requestGet(api::kUserBasicInfo, session("never-issued"), {},
                                                  std::move(done));
                            }).bytearray)
                  .status,
              3);
    EXPECT_EQ(heard.size(), 3u);
  });
}

TEST_F(AccountRoad, ALaterRequestToTheSameAddressSupersedesAndTheLastOneAnswers) {
  services.script("/user/oauth2/v2/grant", {.action = Scripted::Action::Hold, .times = 1});
  play([&] {
    Road road(stage);
    const QString token = tokenOf(services, kAdult);
    std::vector<NetworkResponse> first;
    road.net.postJson(api::kGrant, {{"appCode", "zk_demo"}, {"token", token}},
                      [&](const NetworkResponse& response) {
                        first.push_back(response);
                        return true;
                      });
    await("the held request", [&] { return !services.requests("/user/oauth2/v2/grant").empty(); });
    const NetworkResponse second = answer([&](NetworkCallback done) {
      road.net.postJson(api::kGrant, {{"appCode", "zk_demo"}, {"token", token}}, std::move(done));
    });
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].error, QNetworkReply::OperationCanceledError);
    EXPECT_EQ(first[0].httpCode, -1);
    EXPECT_EQ(parseGrantInfo(second.bytearray).status, 0);
  });
  services.release("/user/oauth2/v2/grant");
}

TEST_F(AccountRoad, ACaptchaIsSolvedOnceAndTheRequestSentAgain) {
  play([&] {
    std::vector<BasicCaptcha> shown;
    int resent = 0;
    bool solve = true;
    Road road(stage,
              {.showCaptcha =
                   [&](const BasicCaptcha& captcha, CaptchaCallback done) {
                     shown.push_back(captcha);
                     CaptchaResult result{.result = solve ? 0 : 1,
                                          .challenge = captcha.challenge,
                                          .seccode = "s",
                                          .validate = "solved-" + captcha.challenge};
                     QMetaObject::invokeMethod(
                         qApp,
                         [done = std::move(done), result] {
                           done(result);
                           done(result);  // a careless window answers twice
                         },
                         Qt::QueuedConnection);
                   },
               .requestStarted = [&](NetworkEventId, bool verified) { resent += verified; }});
    const auto logIn = [&] {
      return parseScanLoginInfo(answer([&](NetworkCallback done) {
                                  road.net.postJson(api::kTokenByPhonePassword,
                                                    {{"phone", kGuarded}, {"password", "demo1234"}},
                                                    std::move(done));
                                }).bytearray);
    };
    const LoginInfo passed = logIn();
    EXPECT_EQ(passed.status, 0);
    EXPECT_EQ(passed.zkId, "zk1004");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].success, 1);
    EXPECT_EQ(resent, 1);

    solve = false;
    const LoginInfo failed = logIn();
    EXPECT_EQ(failed.status, 4);
    EXPECT_EQ(failed.customStatus, 0);
    EXPECT_EQ(failed.type, "C1");
    EXPECT_EQ(failed.msg, ZkSdkLanguageStringUtility::networkText(5));
    EXPECT_EQ(shown.size(), 2u);

    // Status 1 on a GET is an ordinary reply.
    services.script("/user/info/v1/basic", {.body = R"({"status": 1})"});
    EXPECT_EQ(awaitSignal(&NetWorkAssist::user_info_v1_basic,
                          [&] { road.net.requestGet(api::kUserBasicInfo, session("t")); })
                  .status,
              1);
    EXPECT_EQ(shown.size(), 2u);
  });
  const auto logins = services.requests("/user/auth/v1/token_by_phone_password");
  ASSERT_EQ(logins.size(), 3u);
  EXPECT_THAT(logins[1].body, HasSubstr("geetest_validate"));
}

TEST_F(AccountRoad, WithoutAnImplementationNothingIsSentAndCallbacksFail) {
  play([&] {
    Road road(stage);
    road.net.destroyImpl();
    EXPECT_EQ(answer([&](NetworkCallback done) {
                road.net.requestGet(api::kServerTime, {}, {}, std::move(done));
              }).error,
              QNetworkReply::OperationCanceledError);
  });
  EXPECT_THAT(services.requests("/general/.*"), IsEmpty());
}

TEST_F(AccountRoad, DeviceCodeLoginOfTheOutsidePlatformIsAForm) {
  play([&] {
    Road road(stage);
    const TapTapDeviceCode code = awaitSignal(&NetWorkAssist::taptap_oauth2_v1_device_code, [&] {
      road.net.postForm(api::kTapTapDeviceCode, {{"client_id", "zk demo&1"}});
    });
    ASSERT_EQ(code.status, 0);
    const auto token = [&] {
      return awaitSignal(&NetWorkAssist::taptap_oauth2_v1_token, [&] {
        road.net.postForm(api::kTapTapToken, {{"device_code", code.device_code}});
      });
    };
    const TapTapTokenInfo pending = token();
    EXPECT_EQ(pending.status, -1);
    EXPECT_EQ(pending.oauthError, "authorization_pending");
    services.post("/sandbox/account/approve_device",
                  fmt::format(R"({{"device_code": "{}"}})", code.device_code.toStdString()));
    const TapTapTokenInfo granted = token();
    EXPECT_EQ(granted.status, 0);
    EXPECT_FALSE(granted.mac_key.isEmpty());
  });
  const auto forms = services.requests("/oauth2/v1/device/code");
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].body, "client_id=zk%20demo%261");
  EXPECT_EQ(forms[0].headers.at("content-type"), "application/x-www-form-urlencoded");
}

TEST_F(AccountRoad, TheServiceMustShowACertificateThatIsTrusted) {
  stage.set("hosts", "account_prod", services.https());
  play([&] {
    Road road(stage);
    EXPECT_TRUE(awaitSignal(&NetWorkAssist::general_v1_server_time, [&] {
                  road.net.requestGet(api::kServerTime, {});
                }).isValid());
  });
  stage.set("tls", "ca_file", "");
  play([&] {
    Road road(stage);
    const ServerTime refused = awaitSignal(&NetWorkAssist::general_v1_server_time,
                                           [&] { road.net.requestGet(api::kServerTime, {}); });
    EXPECT_EQ(refused.error, QNetworkReply::SslHandshakeFailedError);
    EXPECT_FALSE(refused.isValid());
  });
  EXPECT_THAT(services.requests("/general/v1/server_time"), SizeIs(1));
}

TEST_F(AccountRoad, QueryValuesAreEncodedAndDeviceHeadersWin) {
  play([&] {
    Road road(stage);
    answer([&](NetworkCallback done) {
      road.net.requestGet(api::kAppConfig, {{"appCode", "星海 a&b=c"}, {"platform", "2"}},
                          {{"X-DeviceType", "9"}, {"X-Game", "demo"}}, std::move(done));
    });
  });
  const auto seen = services.requests("/app/v1/config");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].target, "/app/v1/config?appCode=%E6%98%9F%E6%B5%B7%20a%26b%3Dc&platform=2");
  EXPECT_EQ(seen[0].parameters.at("appCode"), "星海 a&b=c");
  EXPECT_EQ(seen[0].headers.at("x-devicetype"), "2");
  EXPECT_EQ(seen[0].headers.at("x-game"), "demo");
  EXPECT_FALSE(seen[0].headers.at("x-devicemodel").empty());
}

TEST_F(AccountRoad, AddressesComeFromTheHostsOfEachServerType) {
  stage.set("hosts", "account_staging", "https://staging.accounts.test");
  stage.set("hosts", "taptap_oauth", "https://oauth.platform.test");
  play([&] {
    EXPECT_EQ(endpointAddress(api::kUserBasicInfo, 2),
              "https://staging.accounts.test/user/info/v1/basic");
    EXPECT_EQ(endpointAddress(api::kTapTapToken, 2), "https://oauth.platform.test/oauth2/v1/token");
    EXPECT_EQ(endpointAddress(api::kServerTime, 7), "/general/v1/server_time");
    EXPECT_EQ(endpointAddress(999, 2), "https://staging.accounts.test");
    EXPECT_EQ(apiPath(999), "");
    EXPECT_EQ(endpoints().size(), 57u);
  });
}

}  // namespace
}  // namespace gsk::zksdk
