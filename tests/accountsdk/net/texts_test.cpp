#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "accountsdk/core/net/language_strings.h"
#include "accountsdk/core/net/static_tables.h"

namespace gsk::zksdk {
namespace {

using Getter = QString (*)(int);

const struct {
  const char* name;
  Getter getter;
  int count;
} kTables[] = {
    {"antiAddiction", ZkSdkLanguageStringUtility::antiAddictionText, 2},
    {"common", ZkSdkLanguageStringUtility::commonText, 6},
    {"protocol", ZkSdkLanguageStringUtility::protocolText, 8},
    {"login", ZkSdkLanguageStringUtility::loginText, 72},
    {"network", ZkSdkLanguageStringUtility::networkText, 9},
    {"payment", ZkSdkLanguageStringUtility::paymentText, 45},
    {"realName", ZkSdkLanguageStringUtility::realNameText, 11},
};

TEST(AccountTexts, EveryTextHasItsTranslationInTheCatalogue) {
  int argc = 0;
  QCoreApplication application(argc, nullptr);
  EXPECT_EQ(ZkSdkLanguageStringUtility::networkText(1), "refrash");
  EXPECT_EQ(ZkSdkLanguageStringUtility::networkText(9), "unkonw network error");

  QTranslator catalogue;
  ASSERT_TRUE(catalogue.load(kTranslationCatalogue));
  QCoreApplication::installTranslator(&catalogue);
  for (const auto& table : kTables) {
    SCOPED_TRACE(table.name);
    for (const int outside : {-1, 0, table.count + 1}) EXPECT_EQ(table.getter(outside), "");
    for (int id = 1; id <= table.count; ++id) {
      if (table.getter == ZkSdkLanguageStringUtility::networkText && id == 4) {
        EXPECT_EQ(table.getter(id), "");
        continue;
      }
      const QString text = table.getter(id);
      EXPECT_FALSE(text.isEmpty()) << id;
      // The translations are Chinese; an untranslated text would come back in ASCII.
      EXPECT_TRUE(
          std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x2000; }))
          << id << ": " << text.toStdString();
    }
  }
  EXPECT_EQ(ZkSdkLanguageStringUtility::networkText(5), "人机验证失败");
  EXPECT_EQ(ZkSdkLanguageStringUtility::networkText(6).arg(3),
            "网络异常，请检查当前网络环境是否正常，网络错误码：3");
}

TEST(AccountTables, IdentityNumbersPassProvinceAndPattern) {
  const struct {
    const char* number;
    bool valid;
  } kCases[] = {
      {"110101199003071234", true},   {"11010120120506123X", true},
      {"100101199003071234", false},  // a pattern that fits, in no province
      {"110101179003071234", false},  {"110101199013071234", false},
      {"110101199003321234", false},  {"11010119900307123", false},
      {"110101199003071234 ", false}, {"11010119900307123x", true},
  };
  for (const auto& c : kCases) EXPECT_EQ(isIdentityCardNumber(c.number), c.valid) << c.number;
  EXPECT_EQ(provinceCodes().size(), 35);
  EXPECT_EQ(identityCardPattern().size(), 90);
}

TEST(AccountTables, ScanAppsAndPayChannels) {
  EXPECT_EQ(scanAppIcon("a000000000000001"), "starvale_scan_app.png");
  EXPECT_EQ(scanAppIcon("unknown"), "");
  EXPECT_EQ(payChannelTextIds().value("wechat"), 12);
  EXPECT_EQ(payChannelIconStyle("alipay"),
            "QWidget#icon_{image: url(\":/zksdk/skin/image/payment/payment_alipay.png\");"
            "background-color: transparent;border:none;}");
}

}  // namespace
}  // namespace gsk::zksdk
