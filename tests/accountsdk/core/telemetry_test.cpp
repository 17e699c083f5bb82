#include "common/base/config_files.h"
#include "tests/accountsdk/core/zksdk_fixture.h"

namespace gsk::test {
namespace {

struct Environment {
  int serverType;
  const char* instance;
  const char* name;
};

TEST_F(ZksdkTest, TelemetryNamesItsInstanceByTheServerType) {
  playGame([&] {
    ZK(ZkSdkInitLibrary)(game->handle());
    for (const auto& [serverType, instance, name] :
         {Environment{0, "Rk7qWm2ZtY9vBn4XsL6pHc3J", "prod"},
          Environment{2, "Hq3wLm7XcR2tNv8KpZ5jDy6B", "staging"},
          Environment{7, "Hq3wLm7XcR2tNv8KpZ5jDy6B", ""}}) {
      ZK(ZkSdkSetServerType)(serverType);
      EXPECT_EQ(ZK(ZkSdkInit)("", nullptr, nullptr), ZKSDK_INIT_NO_APP_CODE);
      const Json last = stage.events().back();
      EXPECT_EQ(last["name"], "zk_c_init_start");
      EXPECT_EQ(last["app_id"], instance);
      EXPECT_EQ(last["properties"], (Json{{"zk_c_code", "1"}})) << "a text, not a number";
    }
  });
  std::vector<Json> globals;
  for (const Json& event : stage.events()) {
    if (event["call"] == "EventLogSetGlobalProperties")
      globals.push_back(event["global_properties"]);
  }
  ASSERT_EQ(globals.size(), 3u);
  EXPECT_EQ(globals[0]["environment"], "prod");
  EXPECT_EQ(globals[1]["environment"], "staging");
  EXPECT_EQ(globals[2]["environment"], "");
  EXPECT_EQ(globals[0]["sdk_vn"], "1.21.2.0");
  EXPECT_EQ(globals[0]["subpackage_id"], "pc.official");
  EXPECT_THAT(globals[0]["sdk_track_id"].get<std::string>(),
              ::testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_NE(globals[0]["sdk_track_id"], globals[1]["sdk_track_id"]);
}

TEST_F(ZksdkTest, NoEventOrLogLineHoldsTheToken) {
  cacheAccount(kAdult);
  const std::string token = loginCache()->getString("user_token").value();
  playGame([&] {
    start();
    ASSERT_EQ(login().code, ZKSDK_LOGIN_OK);
    ZK(ZkSdkQueryPurchasedDLCList)(onDlcList, nullptr);
    dlcLists.next();
    EXPECT_EQ(ZK(ZkSdkPayByPayment)("gems", "{}", onPay), 0);
    payments.next();
    EXPECT_THAT(log(), Not(HasSubstr(token)));
  });
  const std::vector<Json> grants = events("zk_c_grant_start");
  ASSERT_EQ(grants.size(), 1u);
  EXPECT_EQ(grants[0], (Json{{"data_source", "client"},
                             {"is_man_machine_verify", false},
                             {"login_method", 1},
                             {"login_model", 4}}))
      << "a login by the cache";
  ASSERT_EQ(events("zk_c_grant_end").size(), 1u);
  EXPECT_EQ(events("zk_c_grant_end")[0]["zk_s_code"], "200");
  for (const Json& event : stage.events()) EXPECT_THAT(event.dump(), Not(HasSubstr(token)));
}

/** How a configuration file beside the library is left before a run. */
enum class Shipped { Signed, SignatureOfAnotherText, NoFile };

struct ConfigCase {
  const char* text;
  Shipped shipped;
  const char* packageName;
  const char* logLine;
};

TEST_F(ZksdkTest, SignedConfigurationNamesThePackageOnlyWhenItsSignatureHolds) {
  const SignedFilePair files = kZksdkConfig.in(stage.kit());
  for (const auto& [text, shipped, packageName, logLine] : {
           ConfigCase{R"({"packageName": "pc.tap", "subChannel": {"client_id": "abc"}})",
                      Shipped::Signed, "pc.tap", ""},
           ConfigCase{R"({"packageName": ""})", Shipped::Signed, "", ""},
           ConfigCase{R"({"packageName": 7})", Shipped::Signed, "", ""},
           ConfigCase{R"(["packageName", "pc.tap"])", Shipped::Signed, "pc.official", ""},
           ConfigCase{R"({"packageName": "pc.tap"})", Shipped::SignatureOfAnotherText,
                      "pc.official", "VerifySignature fail"},
           ConfigCase{R"({"packageName": "pc.tap"})", Shipped::NoFile, "pc.official",
                      "open sdk_zksdk_config file fail"},
       }) {
    SCOPED_TRACE(text);
    if (shipped == Shipped::SignatureOfAnotherText) {
      stage.signConfig(kZksdkConfig, R"({"packageName": "pc.official"})");
      const std::string signature = os::readFile(files.signature).value();
      stage.signConfig(kZksdkConfig, text);
      os::replaceFile(files.signature, signature);
    } else {
      stage.signConfig(kZksdkConfig, text);
      if (shipped == Shipped::NoFile) std::filesystem::remove(files.data);
    }
    const size_t earlier = stage.events().size();
    playGame([&] {
      ZK(ZkSdkInitLibrary)(game->handle());
      ZK(ZkSdkInit)("", nullptr, nullptr);
      if (*logLine) {
        EXPECT_THAT(log(), HasSubstr(logLine));
      } else {
        EXPECT_THAT(log(), Not(HasSubstr("VerifySignature fail")));
        EXPECT_THAT(log(), Not(HasSubstr("open sdk_zksdk_config file fail")));
      }
    });
    const std::vector<Json> recorded = stage.events();
    const auto globals = std::find_if(
        recorded.begin() + static_cast<std::ptrdiff_t>(earlier), recorded.end(),
        [](const Json& event) { return event["call"] == "EventLogSetGlobalProperties"; });
    ASSERT_NE(globals, recorded.end());
    EXPECT_EQ((*globals)["global_properties"]["subpackage_id"], packageName);
  }
}

}  // namespace
}  // namespace gsk::test
