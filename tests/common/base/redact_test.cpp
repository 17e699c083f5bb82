#include "common/base/redact.h"

#include <gtest/gtest.h>

namespace gsk {
namespace {

TEST(RedactTest, MasksTheValueAfterASecretName) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"token":"abc","uid":"7"})", R"({"token":"***","uid":"7"})"},
      {R"({"Access_Key" : "a\"b\\","n":1})", R"({"Access_Key" : "***","n":1})"},
      {R"({"data":"{\"u8_token\":\"a\\\"b\\\\\",\"n\":1}"})",
       R"({"data":"{\"u8_token\":\"***\",\"n\":1}"})"},
      {R"({"url":"http://h/?a=1&appKey=k%2F","n":1})",
       R"({"url":"http://h/?a=1&appKey=***","n":1})"},
      {R"({"url":"?ticket=a\/b&n=1"})", R"({"url":"?ticket=***&n=1"})"},
      {"?pwd=p#top", "?pwd=***#top"},
      {"next=%2Fa%3Ftoken%3Dabc%26n%3D1&m=2", "next=%2Fa%3Ftoken%3D***%26n%3D1&m=2"},
      {"q=%7B%22token%22%3A%22abc%22%7D", "q=%7B%22token%22%3A%22***%22%7D"},
      {"SetToken token: abc, uid: 7", "SetToken token: ***, uid: 7"},
      {"Authorization: Bearer abc", "Authorization: Bearer ***"},
      {R"({"password":"cut sho)", R"({"password":"***)"},
  };
  for (const auto& [text, masked] : cases) EXPECT_EQ(redact(text), masked);
}

TEST(RedactTest, MasksANamedValueWhateverItHolds) {
  const std::pair<const char*, const char*> cases[] = {
      // An address shown decoded keeps the blanks of its values.
      {"WebPortal url: http://h/p?n7_token=a b&lang=en",
       "WebPortal url: http://h/p?n7_token=***&lang=en"},
      {"Load url http://h/p?lang=en&n7_token=a b", "Load url http://h/p?lang=en&n7_token=***"},
      {"?ticket=a,b;(c)<d>#top", "?ticket=***#top"},
      {R"({"url":"http://h/?token=a b\\c\/d&n=1","n":1})",
       R"({"url":"http://h/?token=***&n=1","n":1})"},
      {R"({"data":"{\"url\":\"?token=a b\\\\c\",\"n\":1}"})",
       R"({"data":"{\"url\":\"?token=***\",\"n\":1}"})"},
      // A field of a line ends at the next one, a header at the end of its line.
      {"SetToken token: a b, uid: 7", "SetToken token: ***, uid: 7"},
      {"GET /me\nX-Access-Token: a b, c; d\nHost: h", "GET /me\nX-Access-Token: ***\nHost: h"},
      {"Authorization: Bearer a b", "Authorization: Bearer ***"},
  };
  for (const auto& [text, masked] : cases) EXPECT_EQ(redact(text), masked);
}

TEST(RedactTest, LeavesEverythingElse) {
  for (const char* text :
       {"the token is empty", "token", "token=", "token=&n=1", "DeviceToken::read",
        R"({"token":"","tokenType":"x","hasToken":true})", R"(["token","x"])"}) {
    EXPECT_EQ(redact(text), text);
  }
}

TEST(RedactTest, MasksARememberedValueUnderAnyName) {
  rememberSecret("k3y/with+signs");
  rememberSecret("1");
  EXPECT_EQ(redact("1 k3y/with+signs ?x=k3y%2Fwith%2Bsigns"), "1 *** ?x=***");
}

}  // namespace
}  // namespace gsk
