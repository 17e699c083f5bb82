// The in-game consent: the agreement service's replies, its dialogs and what the game is told.

#include <nlohmann/json.hpp>

#include <regex>
#include <sstream>

#include "tests/coreui/core_ui_fixture.h"

namespace gsk::test {
namespace {

constexpr char kVersionPath[] = "/n7/user/auth/v1/agreement_version";
constexpr char kUpdatePath[] = "/n7/user/auth/v1/update_agreement";
constexpr char kChina[] = R"({"region":"cn","channel":7})";

void setToken(const os::Library& library_, const std::string& token) {
  CORE(N7CoreUISdkSetInfo)((R"({"token":")" + token + "\"}").c_str());
}

/** Asks, and returns the one answer. */
std::string askPlayer(const os::Library& library_) {
  CORE(N7CoreUISdkShowGameProtocolView)(onCode<'a'>);
  return answers.next();
}

std::string links(const std::string& status) {
  return R"({"status":)" + status +
         R"(,"data":{"agreementUrl":{"service":"http://s","childrenPrivacy":"http://c",)"
         R"("privacy":"http://p"},"authorized":false,"isLatestUserAgreement":true}})";
}

/** How many lines of the text hold `part`. */
int linesWith(const std::string& text, const std::string& part) {
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos;
  return count;
}

TEST_F(CoreUiTest, EveryReplyOfTheServiceGivesOneAnswer) {
  struct Case {
    const char* name;
    Scripted reply;
    const char* answer;
  };
  const Case cases[] = {
      {"up to date", {}, "a:0"},
      {"server error", {.status = 500, .body = "{}", .times = 1}, "a:-1"},
      {"empty envelope", {.body = "{}", .times = 1}, "a:-1"},
      {"token refused", {.body = R"({"status":3,"msg":"no"})", .times = 1}, "a:-1"},
      {"status that is no number", {.body = links(R"("0")"), .times = 1}, "a:-1"},
      {"link missing", {.body = R"({"status":0,"data":{"authorized":true}})", .times = 1}, "a:-1"},
      {"silence", {.action = Scripted::Action::Hold}, "a:-1"},
  };
  playCoreUi(kChina, [&](PlainGame& game) {
    EXPECT_EQ(askPlayer(library_), "a:-1") << "without a token";

    setToken(library_, "player+/=1");
    for (const Case& each : cases) {
      SCOPED_TRACE(each.name);
      // A reply without a body is the service's own.
      const bool scripted =
          !each.reply.body.empty() || each.reply.action != Scripted::Action::Reply;
      if (scripted) services.script(kVersionPath, each.reply);
      EXPECT_EQ(askPlayer(library_), each.answer);
      services.release(kVersionPath);
      settle(game);
      EXPECT_FALSE(player.find("GameInternalProtocolWidget"));
    }

    // A server type without a host sends to no service.
    const size_t served = services.requests(kVersionPath).size();
    CORE(N7CoreUISdkSetServerType)(7);
    EXPECT_EQ(askPlayer(library_), "a:-1");
    EXPECT_EQ(services.requests(kVersionPath).size(), served);
    CORE(N7CoreUISdkSetServerType)(0);

    const auto asked = services.requests(kVersionPath);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().target, std::string(kVersionPath) + "?code=player%2B%2F%3D1");
    EXPECT_EQ(asked.front().headers.at("x-devicetype"), "2");
    EXPECT_TRUE(
        std::regex_match(asked.front().headers.at("x-deviceid"), std::regex("[0-9a-f]{32}")));
  });
  EXPECT_THAT(log(), Not(HasSubstr("player+/=1")));
  EXPECT_THAT(log(), Not(HasSubstr("player%2B")));
}

TEST_F(CoreUiTest, ANewcomerMustTickTheBoxAndTheAgreementIsRecorded) {
  playCoreUi(kChina, [&](PlainGame&) {
    setToken(library_, "newcomer-7");
    CORE(N7CoreUISdkShowGameProtocolView)(onCode<'a'>);
    player.click("GameInternalProtocolWidget > pushbuttonCancel");
    EXPECT_EQ(answers.next(), "a:-1");
    player.awaitGone("GameInternalProtocolWidget");

    CORE(N7CoreUISdkShowGameProtocolView)(onCode<'a'>);
    player.click("GameInternalProtocolWidget > pushbuttonOK");
    EXPECT_EQ(player.await("labelToast").text, "请先阅读并同意上述协议");
    EXPECT_TRUE(services.requests(kUpdatePath).empty());

    // A record that fails closes the dialog all the same, and the player is asked next time.
    services.script(kUpdatePath, {.status = 500, .body = "{}", .times = 1});
    player.click("GameInternalProtocolWidget > checkboxAgree > .QCheckBox");
    player.click("GameInternalProtocolWidget > pushbuttonOK");
    EXPECT_EQ(answers.next(), "a:-1");
    player.awaitGone("GameInternalProtocolWidget");
    player.awaitGone("ZkFullLoading");

    CORE(N7CoreUISdkShowGameProtocolView)(onCode<'a'>);
    player.click("GameInternalProtocolWidget > checkboxAgree > .QCheckBox");
    player.click("GameInternalProtocolWidget > pushbuttonOK");
    EXPECT_EQ(answers.next(), "a:0");
    player.awaitGone("GameInternalProtocolWidget");

    const SeenRequest update = services.requests(kUpdatePath).at(1);
    EXPECT_EQ(Json::parse(update.body), Json({{"code", "newcomer-7"}}));
    EXPECT_EQ(update.headers.at("content-type"), "application/json");
    EXPECT_EQ(askPlayer(library_), "a:0") << "the service now knows the player";
  });
}

TEST_F(CoreUiTest, AReturningPlayerSeesWhatChangedAndWaitsWhileItIsRecorded) {
  playCoreUi(kChina, [&](PlainGame&) {
    setToken(library_, "returning-7");
    CORE(N7CoreUISdkShowGameProtocolView)(onCode<'a'>);

    EXPECT_EQ(player.await("GameProtocolUpdateWidget > privacy > labelTip").text, "本次更新");
    EXPECT_EQ(player.await("GameProtocolUpdateWidget > service > labelTip").text, "");
    // A second ask while a dialog is up is refused; the latest callback hears of it.
    CORE(N7CoreUISdkShowGameProtocolView)(onCode<'b'>);
    EXPECT_EQ(answers.next(), "b:-1");

    // While the service records the agreement the game is covered.
    services.script(kUpdatePath, {.action = Scripted::Action::Hold});
    player.click("GameProtocolUpdateWidget > checkboxAgree > .QCheckBox");
    player.click("GameProtocolUpdateWidget > pushbuttonOK");
    player.await("ZkFullLoading > ZkLoading");
    services.release(kUpdatePath);
    EXPECT_EQ(answers.next(), "b:0");
    player.awaitGone("GameProtocolUpdateWidget");
    player.awaitGone("ZkFullLoading");
  });
}

TEST_F(CoreUiTest, LogsEachRequestAndEachReplyLeftToTheServiceHandlingOnce) {
  playCoreUi(kChina, [&](PlainGame&) {
    setToken(library_, "player-1");
    EXPECT_EQ(askPlayer(library_), "a:0") << "a reply that its handler takes";
    services.script(kVersionPath, {.status = 500, .body = "{}", .times = 1});
    EXPECT_EQ(askPlayer(library_), "a:-1") << "a reply that goes on to the service handling";
  });
  EXPECT_EQ(linesWith(log(), "url NetworkEventId:0"), 2);
  EXPECT_EQ(linesWith(log(), "onParseResponse:NetworkEventId:0 error:"), 1);
}

TEST_F(CoreUiTest, TheDeviceKeepsItsIdentityAcrossRuns) {
  std::vector<std::string> ids;
  for (int run = 0; run < 2; ++run) {
    playCoreUi(kChina, [&](PlainGame&) {
      setToken(library_, "player-1");
      EXPECT_EQ(askPlayer(library_), "a:0");
    });
    ids.push_back(services.requests(kVersionPath).back().headers.at("x-deviceid"));
  }
  EXPECT_EQ(ids[0], ids[1]);
}

}  // namespace
}  // namespace gsk::test
