#include <gmock/gmock.h>

#include <QImage>

#include "common/base/text.h"
#include "launcher/core/json.h"
#include "launcher/core/records.h"
#include "launcher/core/util/cache_folders.h"
#include "launcher/core/util/images.h"
#include "launcher/core/util/stored_value.h"
#include "launcher/core/util/text.h"
#include "platform/os/files.h"
#include "platform/os/user_settings.h"
#include "sandbox/stage/programs.h"
#include "tests/support/temp_folder.h"

namespace gsk::launcher {
namespace {

using namespace ::testing;

TEST(LauncherRecords, ResultsAreOneLineOfPlainUtf8) {
  EXPECT_EQ(BuildResultJson(-2, "取消支付"),
            R"({"code":-2,"data":{"message":"取消支付","msgdetails":""}})");
  EXPECT_EQ(BuildPayResultJson(3, "T1", "a\n\"/\x01", "\xff"),
            R"({"code":3,"data":{"message":"a\n\"/\u0001","msgdetails":"�"},"outTradeNo":"T1"})");
}

TEST(LauncherRecords, LongResultLosesItsDetailsFirstAndStaysValid) {
  std::string page;
  while (page.size() < 10000) page += "错\"\n误";
  for (size_t limit = 200; limit < 210; ++limit) {
    const std::string fitted = FitResultJson(BuildPayResultJson(3, "T1", "failed", page), limit);
    EXPECT_THAT(fitted.size(), AllOf(Le(limit), Gt(limit - 3)));
    const JsonValue result = ParseJson(fitted).value();
    EXPECT_EQ(result["outTradeNo"], "T1");
    EXPECT_EQ(result["data"]["message"], "failed");
    EXPECT_THAT(page, StartsWith(result["data"]["msgdetails"].asString()));
  }
  EXPECT_LE(FitResultJson(BuildResultJson(2, page, page), 200).size(), 200u);
}

// The avatar gives way only to what cutting the name cannot make room for.
TEST(LauncherRecords, LongLoginResultLosesItsAvatarOnlyIfCuttingTheNameIsNotEnough) {
  const auto login = [](const std::string& name, const std::string& face) {
    return WriteJson(JsonObject(
        {{"code", 0},
         {"data",
          JsonObject({{"accessToken", "ak1"}, {"face", face}, {"uid", 7}, {"userName", name}})}}));
  };
  const std::string longName(5000, 'n');
  const std::string longFace = "http://a/" + std::string(5000, 'f');
  const struct {
    std::string name;
    std::string face;
    bool keepsFace;
    bool keepsName;
  } cases[] = {
      {longName, "http://a/face.svg", true, false},
      {"星海旅人", longFace, false, true},
      {longName, longFace, false, false},
  };
  for (const auto& [name, face, keepsFace, keepsName] : cases) {
    const std::string fitted = FitResultJson(login(name, face), 300);
    EXPECT_LE(fitted.size(), 300u);
    const JsonValue data = ParseJson(fitted).value()["data"];
    EXPECT_EQ(data["accessToken"], "ak1");
    EXPECT_EQ(data["face"], keepsFace ? face : "");
    EXPECT_EQ(data["userName"].asString() == name, keepsName);
    EXPECT_THAT(data["userName"].asString(), SizeIs(Gt(keepsName ? 0u : 200u)));
  }
}

TEST(LauncherRecords, MembersAreConvertedOrReadAsMissing) {
  const auto order = ParsePayOrderRequestJson(
      R"({"amount":6.1,"uid":9007199254740993,"roleName":{"a":1},"payType":true,"hwnd":-1,
          "ts":"soon","one_sdk_init":"yes","cpServerId":"s7"})");
  ASSERT_TRUE(order);
  EXPECT_THAT(
      (std::vector{order->amount, order->uid, order->roleName, order->payType, order->serverId}),
      ElementsAre("6.1", "9007199254740993", "", "true", "s7"));
  EXPECT_EQ(std::tuple(order->window, order->requestTime, order->oneSdkInit),
            std::tuple(0, 0, false));

  const char* login = R"({"merchantID":"A","merchantid":"b","showWelcome":false,"ts":1e300})";
  EXPECT_EQ(ParseLoginRequestJson(login)->merchantId, "A");
  EXPECT_EQ(ParseLoginRequestJson(login)->showWelcome, "false");
  EXPECT_EQ(ParseQrLoginRequestJson(login)->merchantId, "b");

  EXPECT_TRUE(ParseAgreementRequestJson("[1]"));
  for (const std::string& text : {std::string(), std::string("{\"a\":"), std::string(2000, '[')}) {
    EXPECT_FALSE(ParseAgreementRequestJson(text));
  }
}

TEST(LauncherRecords, CanPayReplyIsUsableOnlyWithCodeZeroAndData) {
  const std::tuple<const char*, bool, int, bool> cases[] = {
      {"<html>", false, -2000, false},
      {"{}", false, -2000, false},
      {R"({"code":"0","data":{"can_pay":true}})", false, -2000, false},
      {R"({"code":0})", false, 0, false},
      {R"({"code":1,"data":{"can_pay":true}})", false, 1, false},
      {R"({"code":0,"data":{"can_pay":true}})", true, 0, true},
      {R"({"code":0,"data":{"message":"no"}})", true, 0, false}};
  for (const auto& [text, usable, code, canPay] : cases) {
    CanPayReply reply;
    EXPECT_EQ(ParseCanPayJson(text, reply), usable) << text;
    EXPECT_EQ(std::pair(reply.code, reply.canPay), std::pair(code, canPay)) << text;
  }
}

TEST(LauncherRecords, AdInfoIsDecodedUpToItsFirstZero) {
  const test::TempFolder config;
  ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  os::writeUserSetting("RaVideVIVode", "1001", "YWQ9NwBqdW5r\n");
  EXPECT_EQ(ReadAdInfo("1001"), "ad=7");
  EXPECT_EQ(ReadAdInfo("1002"), "");
}

TEST(LauncherStoredValue, MatchesOpensslWithTheDigitPadding) {
  const std::string key = "R4*m6Y2!8s3K^5W7";
  const std::pair<std::string, std::string> cases[] = {{"", std::string(16, 'F')},
                                                       {"abc", std::string(13, 'C')},
                                                       {"fifteen bytes..", "0"},
                                                       {"sixteen bytes...", std::string(16, 'F')},
                                                       {"令牌令牌令牌F", std::string(13, 'C')}};
  for (const auto& [plain, padding] : cases) {
    const auto reference = sandbox::runProgram(
        {"openssl", "enc", "-aes-128-ecb", "-nopad", "-K", toHex(key)}, plain + padding);
    const std::string stored = toUpper(toHex(reference.output));
    EXPECT_EQ(AesEncryptToHex(plain, key), stored);
    EXPECT_EQ(AesDecryptFromHex(stored, key), plain);
    EXPECT_EQ(AesDecryptFromHex(stored + "ABCDEF01", key), plain);
  }
  EXPECT_EQ(AesDecryptFromHex("A", key), "");
  EXPECT_EQ(AesEncryptToHex("token", ""), std::nullopt);
}

TEST(LauncherText, SigningEncoderAndLogTimeKeepTheirOddities) {
  EXPECT_EQ(CURLEncode::Encode("a b&c%\t中"), "a+b&c%%09%E4%B8%AD");
  ::setenv("TZ", "XXX-8", 1);
  ::tzset();
  EXPECT_EQ(LogTimeText(1712106307042), "2024-04-03 09:05:07. 42");
}

TEST(LauncherFiles, GameTextsCannotLeaveThePrivateFolder) {
  const test::TempFolder temp;
  ::setenv("TMPDIR", temp.path().c_str(), 1);
  const auto root = os::privateTempFolder().value();
  EXPECT_EQ(AccountCacheFolder("7", "p1"), root / "gamecache_7" / "p1");
  const auto hostile = canonical(AccountCacheFolder("/../../x", "..").value());
  EXPECT_EQ(hostile.parent_path().parent_path(), canonical(root));
  ::unsetenv("TMPDIR");
}

TEST(LauncherFiles, HeadIconIsRoundAndScaled) {
  const test::TempFolder folder;
  QImage square(200, 200, QImage::Format_RGB32);
  square.fill(Qt::red);
  square.save((folder / "face.png").c_str(), "BMP");
  ASSERT_TRUE(MakeRoundImage(folder / "face.png", folder / "round"));
  ASSERT_TRUE(ResizeImageToPng(folder / "round", folder / "icon", 50, 50));

  const QImage icon((folder / "icon").c_str(), "PNG");
  ASSERT_EQ(icon.size(), QSize(50, 50));
  EXPECT_EQ(qAlpha(icon.pixel(2, 2)), 0);
  EXPECT_EQ(icon.pixel(25, 25), qRgb(255, 0, 0));

  os::replaceFile(folder / "page", "<html>");
  EXPECT_FALSE(MakeRoundImage(folder / "page", folder / "none"));
  EXPECT_FALSE(exists(folder / "none"));
}

}  // namespace
}  // namespace gsk::launcher
