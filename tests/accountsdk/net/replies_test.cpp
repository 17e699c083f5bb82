#include <gtest/gtest.h>

#include "accountsdk/core/net/reply_records.h"

namespace gsk::zksdk {
namespace {

TEST(AccountReplies, StatusIsReadOnlyFromAWholeNumber) {
  const struct {
    const char* body;
    int status;
  } kCases[] = {
      {R"({"status": 0})", 0},
      {R"({"status": 3, "msg": "x"})", 3},
      {R"({"status": "0"})", -1},
      {R"({"status": null})", -1},
      {R"({"status": 0.5})", -1},
      {R"({"status": true})", -1},
      {R"(<html>502 Bad Gateway</html>)", -1},
      {R"([0])", -1},
      {"", -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(parseEnvelope(c.body).status, c.status);
    EXPECT_EQ(parseUserBasicInfo(c.body).status, c.status);
    EXPECT_EQ(parseQueryProductInfo(c.body).status, c.status);
    EXPECT_EQ(parseOrderCreateInfo(c.body).status, c.status);
  }
}

TEST(AccountReplies, AppConfigGroupsHaveTheirOwnDefaults) {
  const AppConfig none = parseAppConfig(R"({"status": 0, "data": {}})");
  EXPECT_EQ(none.minorPeriodStart, 20);
  EXPECT_EQ(none.minorPeriodEnd, 21);
  EXPECT_TRUE(none.enablePayment);
  EXPECT_EQ(none.deviceCheckMode, -1);

  const AppConfig empty =
      parseAppConfig(R"({"status": 0, "data": {"antiAddiction": {}, "app": {}}})");
  EXPECT_EQ(empty.minorPeriodStart, 0);
  EXPECT_EQ(empty.minorPeriodEnd, 0);
  EXPECT_FALSE(empty.enablePayment);
  EXPECT_TRUE(empty.enableAuthenticate);
  EXPECT_TRUE(empty.enableAntiAddiction);
  EXPECT_EQ(empty.deviceCheckMode, 0);

  const AppConfig full = parseAppConfig(R"({"status": 0, "data": {
      "antiAddiction": {"minorPeriodStart": 19, "minorPeriodEnd": 22},
      "payment": [{"key": "alipay", "recommend": true}, {"key": "wechat"}],
      "scanUrl": {"login": "https://scan"},
      "agreementUrl": {"privacy": "https://p"},
      "app": {"enablePaidApp": true, "appAmount": 600, "customerServiceUrl": "https://cs",
              "enableScanAppList": [{"name": "A", "iconUrl": "i", "appCode": "a1"}]}}})");
  EXPECT_EQ(full.minorPeriodStart, 19);
  EXPECT_EQ(full.minorPeriodEnd, 22);
  EXPECT_EQ(full.paymentRecommend, (QMap<QString, bool>{{"alipay", true}, {"wechat", false}}));
  EXPECT_EQ(full.scanLoginUrl, "https://scan");
  EXPECT_EQ(full.agreementPrivacy, "https://p");
  EXPECT_TRUE(full.enablePaidApp);
  EXPECT_EQ(full.appAmount, 600);
  EXPECT_EQ(full.appCustomerServiceUrl, "https://cs");
  ASSERT_EQ(full.enableScanAppList.size(), 1);
  EXPECT_EQ(full.enableScanAppList[0].appCode, "a1");
}

TEST(AccountReplies, RecordsKeepDefaultsForWhatIsMissingOrOfAnotherKind) {
  const UserBasicInfo user = parseUserBasicInfo(
      R"({"status": 0, "data": {"zkId": "z", "isMinor": true, "updatedAgreement": "privacy",
          "banEndTs": 1700000000.9, "phone": 13900000001}})");
  EXPECT_EQ(user.zkId, "z");
  EXPECT_TRUE(user.isMinor);
  EXPECT_TRUE(user.isLatestUserAgreement);
  EXPECT_TRUE(user.updatedAgreement.isEmpty());
  EXPECT_EQ(user.banEndTs, 1700000000);
  EXPECT_EQ(user.phone, "");
  EXPECT_TRUE(user.hasData);

  EXPECT_EQ(parseGrantInfo(R"({"status": 0, "data": {"code": "c"}})").bindingLimit, -1);
  EXPECT_EQ(parsePayOrderStateInfo(R"({"data": {"createTime": 1700000000.9}})").createTime,
            1700000000);
  EXPECT_EQ(parsePayOrderStateInfo(R"({"data": {"createTime": -1e300}})").createTime, INT_MIN);

  const QueryPaymentConfigInfo pay = parseQueryPaymentConfigInfo(
      R"({"status": 0, "data": {"orderId": "o", "payment": [{"key": "wechat", "discount": true}]}})");
  ASSERT_EQ(pay.payment.size(), 1);
  EXPECT_EQ(pay.payment[0].key, "wechat");
  EXPECT_TRUE(pay.payment[0].discount);

  const OrderCreateAppProductInfo order = parseOrderCreateInfo(
      R"({"status": 0, "customStatus": 7, "data": {"billOrderId": "b", "extension": {"qrCodeUrl": "q"}}})");
  EXPECT_EQ(order.qrCodeUrl, "q");
  EXPECT_EQ(order.customStatus, -1);
  EXPECT_FALSE(order.hasData);

  const DlcProductListInfo products =
      parseProductList(R"({"status": 0, "data": {"productList": ["dlc"]}})");
  EXPECT_EQ(products.productList, "{\n    \"productList\": [\n        \"dlc\"\n    ]\n}\n");
  EXPECT_EQ(parseProductList(R"({"status": 0, "data": {}})").productList, "");
}

TEST(AccountReplies, ServerTimeCountsOnlyFromAReplyThatTellsIt) {
  const ServerTime told = parseServerTime(R"({"status": 0, "data": {"serverTime": 1767000000}})");
  EXPECT_EQ(told.serverTime, 1767000000);
  ServerTime received = told;
  received.error = 0;
  EXPECT_TRUE(received.isValid());

  for (const char* body : {"<html>welcome to the hotel wifi</html>", R"({"status": 0})",
                           R"({"status": 2, "data": {"serverTime": 1767000000}})",
                           R"({"status": 0, "data": {"serverTime": "1767000000"}})"}) {
    ServerTime time = parseServerTime(body);
    time.error = 0;
    EXPECT_FALSE(time.isValid()) << body;
  }
}

TEST(AccountReplies, OutsidePlatformRepliesSayFailureBySuccess) {
  const TapTapDeviceCode code =
      parseTapTapDeviceCode(R"({"success": true, "data": {"device_code": "d", "interval": 5}})");
  EXPECT_EQ(code.status, 0);
  EXPECT_EQ(code.device_code, "d");
  EXPECT_EQ(code.interval, 5);

  const TapTapTokenInfo refused = parseTapTapTokenInfo(
      R"({"success": false, "data": {"error": "authorization_pending", "msg": "wait"}})");
  EXPECT_EQ(refused.status, -1);
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(refused.oauthError, "authorization_pending");
  EXPECT_EQ(refused.msg, "wait");
}

TEST(AccountReplies, CaptchaAnswerAndChallenge) {
  const CaptchaResult solved = parseCaptchaResult(
      R"({"result": 0, "data": {"geetest_challenge": "c", "geetest_seccode": "s", "geetest_validate": "v"}})");
  EXPECT_EQ(solved.result, 0);
  EXPECT_EQ(solved.validate, "v");
  EXPECT_EQ(parseCaptchaResult("{}").result, -1);

  EXPECT_EQ(parseBasicCaptcha(R"({"status": 1, "data": {"captcha": {}}})").success, 0);
  EXPECT_EQ(parseBasicCaptcha(R"({"status": 1})").success, -1);
}

}  // namespace
}  // namespace gsk::zksdk
