// What the kit does with text that pages, servers and games hand it.

#include <nlohmann/json.hpp>

#include "common/base/external_link.h"
#include "common/base/json.h"
#include "common/base/script_call.h"
#include "common/base/text.h"
#include "common/base/url.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using namespace ::testing;

TEST(JsonTest, WhatCannotBeConvertedReadsAsMissing) {
  const Json object = *parseJsonObject(
      R"({"text":"7","int":-7.9,"big":4294967296,"huge":1e30,"max":18446744073709551615})");
  EXPECT_EQ(intMember(object, "int"), -7);
  EXPECT_EQ(int64Member(object, "big"), 4294967296);
  for (const char* name : {"text", "big", "huge", "max", "absent"}) {
    EXPECT_EQ(intMember(object, name), std::nullopt) << name;
  }
  EXPECT_EQ(textMember(object, "int"), std::nullopt);
  EXPECT_EQ(boolMember(member(object, "text"), "inner"), std::nullopt);

  EXPECT_FALSE(parseJsonObject("[1]"));
  EXPECT_FALSE(parseJson(std::string(100000, '[') + std::string(100000, ']')));
  EXPECT_EQ(compactJson(*parseJson("{\"b\":\"\xff\xed\xa0\x80中\",\"a\":1}")),
            R"({"a":1,"b":"����中"})");
  EXPECT_EQ(truncateUtf8("a中文", 6), "a中");
}

TEST(UrlTest, OriginIsWhatABrowserWouldSay) {
  const std::pair<const char*, const char*> cases[] = {
      {"HTTPS://Pay.Example:443/a?b", "https://pay.example"},
      {"http://h:8080#x", "http://h:8080"},
      {"https://good.example@evil.example/", "https://evil.example"},
      {"https://evil.example\\@good.example/", "https://evil.example"},
      {"http:///etc/passwd", ""},
      {"data:text/html,http://h/", ""},
      {"", ""},
  };
  for (const auto& [address, origin] : cases) EXPECT_EQ(originOf(address), origin) << address;
  EXPECT_EQ(percentEncode("a b/中~"), "a%20b%2F%E4%B8%AD~");
  EXPECT_EQ(percentDecode("%e4%B8%AD+%zz%4"), "中+%zz%4");
}

TEST(ScriptCallTest, NeitherNameNorArgumentCanCarryCode) {
  EXPECT_EQ(
      scriptCall("sdk.on_1", {"');\"\n\u2028</script>", 3, true, ScriptValue::json({{"a", 1}})}),
      R"(sdk.on_1("');\"\n\u2028\u003c/script>",3,true,{"a":1}))");
  for (const char* name : {"", "a.", ".a", "1a", "a..b", "a();b", "a[0]", "a b"}) {
    EXPECT_EQ(scriptCall(name), std::nullopt) << name;
  }
}

using ExternalLinkTest = HeadlessTest;

TEST_F(ExternalLinkTest, OpensNothingLocal) {
  for (const char* address : {"file:///etc/passwd", "FILE:/x", "/etc/passwd", "--help", "",
                              "javascript:x", "smb://h/x", "http://h/\nx"}) {
    EXPECT_FALSE(openExternalLink(address, LinkSchemes::WebAndApplications)) << address;
  }
  EXPECT_FALSE(openExternalLink("mailto:a@b"));
  EXPECT_TRUE(openExternalLink("mailto:a@b", LinkSchemes::WebAndApplications));
  EXPECT_TRUE(openExternalLink("https://h/?a=$(id) b"));
  await("both links", [&] { return stage.openedLinks().size() == 2; });
  EXPECT_THAT(stage.openedLinks(), UnorderedElementsAre("mailto:a@b", "https://h/?a=$(id) b"));
}

}  // namespace
}  // namespace gsk::test
