// Customer service: the unread count, the player's details for the support page and the upload of
// the logs, which only the support page's own origin may ask for.

#include <atomic>
#include <fstream>
#include <thread>

#include "common/base/url.h"
#include "sandbox/libraries/thread_limit/thread_limit.h"
#include "tests/webview/glasswing_test.h"

namespace gsk::test {
namespace {

constexpr char kUnreadPath[] = "/v1/[^/]+/console/messages/unread";
constexpr char kUploadPath[] = "/support/upload";
constexpr char kRole[] =
    R"({"roleId":"r-77","roleName":"Wren \"the Bold\"\n'of' </script>","roleLevel":"12",)"
    R"("serverName":"Glass Peaks","clientVersion":"2.4.0"})";

using CustomerServiceTest = GlasswingTest;

TEST_F(CustomerServiceTest, CountsUnreadMessagesAndKeepsTheLastCountThroughAnError) {
  playGame([&] {
    const auto count = GW(CustomServiceSDK_RequestCustomerServiceUnreadMessageCount);
    count("r-77", onCode<'u'>);
    EXPECT_EQ(results.next(), "u:2");
    const SeenRequest asked = services.requests(kUnreadPath).back();
    EXPECT_EQ(asked.path, "/v1/sample/console/messages/unread");
    EXPECT_EQ(asked.parameters.at("uid"), "r-77");
    EXPECT_EQ(asked.parameters.at("app_id"), "sample-game");
    EXPECT_EQ(asked.headers.at("authorization"),
              "Basic " + runProgram({"base64", "-w0"}, "sandbox-support-key").output);

    services.script(kUnreadPath, {.status = 500, .body = R"({"error":"overloaded"})"});
    count("r-77", onCode<'v'>);
    EXPECT_EQ(results.next(), "v:2");

    // An unreadable reply calls nobody; the next good one still does.
    services.script(kUnreadPath, {.body = "<html>", .times = 1});
    count("r-77", onCode<'w'>);
    services.awaitRequests(kUnreadPath, 3);
    services.release(kUnreadPath);
    services.script(kUnreadPath, {.body = R"({"active_issue":{}})"});
    count("r-77", onCode<'x'>);
    EXPECT_EQ(results.next(), "x:2");
    EXPECT_THAT(results.all(), Not(testing::Contains(testing::StartsWith("w:"))));
  });
}

TEST_F(CustomerServiceTest, InChinaTheCountIsZeroAtOnceAndNothingIsAsked) {
  static std::atomic<std::thread::id> caller;
  playGame(
      [&] {
        GW(CustomServiceSDK_RequestCustomerServiceUnreadMessageCount)
        ("r-77", [](int count) {
          caller = std::this_thread::get_id();
          onCode<'u'>(count);
        });
        EXPECT_EQ(results.all(), std::vector<std::string>{"u:0"});
        EXPECT_EQ(caller, std::this_thread::get_id());
        EXPECT_TRUE(services.requests(kUnreadPath).empty());
      },
      {.globalConfig = R"({"region":"cn"})"});
}

TEST_F(CustomerServiceTest, ThePageGetsThePlayerAndUploadsLogsThatHoldNoToken) {
  // What a log folder may hold besides logs: a link to a file that is not the game's to send.
  std::filesystem::create_directories(stage.userData() / "sdklogs");
  std::ofstream(stage.home() / "secret.txt") << "not for the publisher";
  std::filesystem::create_symlink(stage.home() / "secret.txt",
                                  stage.userData() / "sdklogs/link.log");
  playGame([&] {
    GW(CustomServiceSDK_RegisterCustomerServiceCallback)(onCode<'s'>);
    loading("support", [&] { GW(CustomServiceSDK_OpenCustomerService)(kRole); });
    const Json user = services.evaluate("support", "greeted");
    EXPECT_EQ(user.at("nickname"), "Wren \"the Bold\"\n'of' </script>");
    EXPECT_EQ(user.at("server_id"), "Glass Peaks");
    EXPECT_EQ(user.at("game_name"), "Sample Game");

    EXPECT_EQ(services.evaluate("support", "sendLogs()"), "1");
    const auto archive = stage.temp() / "logs.zip";
    std::ofstream(archive) << services.get("/sandbox/support/archive");
    const ProgramResult tested = runProgram({"unzip", "-t", archive.string()});
    EXPECT_EQ(tested.exitCode, 0) << tested.output;
    EXPECT_THAT(tested.output, HasSubstr("ZkWebview.log"));

    const std::string packed = runProgram({"unzip", "-p", archive.string()}).output;
    EXPECT_THAT(packed, HasSubstr("Load url"));
    EXPECT_THAT(tested.output, Not(HasSubstr("link.log")));
    EXPECT_THAT(packed, Not(HasSubstr("not for the publisher")));
    for (const std::string& secret : {std::string(kPlayerToken), percentEncode(kPlayerToken)}) {
      EXPECT_THAT(packed, Not(HasSubstr(secret)));
      EXPECT_THAT(logText(), Not(HasSubstr(secret)));
      for (const Json& event : stage.events()) EXPECT_THAT(event.dump(), Not(HasSubstr(secret)));
    }
    // The page's address holds the token, which is its business.
    EXPECT_THAT(services.evaluate("support", "location.search").get<std::string>(),
                HasSubstr(percentEncode(kPlayerToken)));

    player.click("pushButtonClose");
    EXPECT_EQ(results.next(), "s:0");
    EXPECT_EQ(results.all().size(), 1u);
  });
}

TEST_F(CustomerServiceTest, AnUploadThatCannotStartItsThreadTellsThePageSo) {
  playGame([&] {
    loading("support", [&] { GW(CustomServiceSDK_OpenCustomerService)(kRole); });
    const Json grant = services.evaluate("support", "newGrant()");
    // As a game at the limit of its user's processes.
    gsk_sandbox_limitThreads(0);
    const Json answer = services.evaluate("support", "upload(" + grant.dump() + ")");
    const int refused = gsk_sandbox_refusedThreads();
    gsk_sandbox_limitThreads(-1);
    EXPECT_GE(refused, 1);
    EXPECT_EQ(answer, Json::array({"0", "start packing thread failed"}));
    // Nothing went up, and the next upload goes.
    EXPECT_TRUE(services.requests(kUploadPath).empty());
    EXPECT_EQ(services.evaluate("support", "sendLogs()"), "1");
  });
}

TEST_F(CustomerServiceTest, AStoresRefusalReachesThePageWholeAndAStrangerGetsNothing) {
  constexpr char kRefusal[] =
      "<Error>\n  <Code>\"Expired\"</Code>\n\t<Message>It's late</Message>\n</Error>\n";
  services.script(kUploadPath, {.status = 403, .body = kRefusal, .contentType = "application/xml"});
  playGame([&] {
    loading("support", [&] { GW(CustomServiceSDK_OpenCustomerService)(kRole); });
    EXPECT_EQ(services.evaluate("support", "newGrant().then(upload)"),
              Json::array({"0", kRefusal}));
    services.release(kUploadPath);

    // The same page from another origin, as a link in a support answer might lead to.
    const size_t uploads = services.requests(kUploadPath).size();
    loading("support", [&] {
      services.runInPage("support",
                         "location = '" + services.stranger() + "/pages/support/index.html'");
    });
    services.runInPage("support",
                       "window.answered = []; newGrant().then(upload).then(a => answered.push(a));"
                       "gwing.ask('getIMParams').then(a => answered.push(a))");
    await("both refusals", [&] {
      const std::string log = logText();
      return log.find("refused uploadLog from " + services.stranger()) != std::string::npos &&
             log.find("refused getIMParams from " + services.stranger()) != std::string::npos;
    });
    EXPECT_EQ(services.evaluate("support", "answered"), Json::array());
    EXPECT_EQ(services.requests(kUploadPath).size(), uploads);
  });
}

}  // namespace
}  // namespace gsk::test
