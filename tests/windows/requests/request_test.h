#pragma once

#include <functional>
#include <string>

#include "sandbox/stage/launcher.h"
#include "tests/support/staged_test.h"

namespace gsk::test {

inline constexpr char kAccessKey[] = "the&players#access+key";

/** Plays a game whose launcher is ready for requests. */
class RequestTest : public StagedTest {
 protected:
  void withLauncher(const std::function<void()>& body, const Json& init = Json::object()) {
    play([&] {
      PlainGame plainGame(stage);
      Launcher started(stage, plainGame, init);
      game = &plainGame;
      launcher = &started;
      launcher->awaitReady();
      body();
    });
  }

  /** Does `step` and waits until it has made this page load. */
  void loading(const std::string& name, const std::function<void()>& step) {
    const int before = services.pageLoads(name);
    step();
    services.awaitPage(name, before + 1);
  }

  std::string page(const std::string& name) const {
    return services.http() + "/pages/launcher/" + name;
  }

  void order(const std::string& tradeNumber, const Json& changes = Json::object()) {
    Json members{{"gameId", kGameId},       {"appKey", kAppKey}, {"uid", 7},
                 {"accessKey", kAccessKey}, {"amount", 600},     {"outTradeNo", tradeNumber}};
    members.update(changes);
    launcher->request(WICKET_OPEN_PAY, members);
  }

  void agreement(int type, const std::string& link = "agreement.html") {
    launcher->request(
        WICKET_OPEN_AGREEMENT,
        {{"gameid", kGameId}, {"appkey", kAppKey}, {"linkurl", page(link)}, {"type", type}});
  }

  void expectNoSecretsInTelemetry() {
    for (const SeenRequest& record : services.requests(kCollectorPath)) {
      EXPECT_THAT(record.body, ::testing::Not(::testing::ContainsRegex("players|sandbox-app-key")));
    }
  }

  PlainGame* game = nullptr;
  Launcher* launcher = nullptr;
};

inline std::string envelope(int code, const std::string& message, const std::string& details = "") {
  return Json{{"code", code}, {"data", {{"message", message}, {"msgdetails", details}}}}.dump();
}

inline std::string payResult(int code, const std::string& tradeNumber, const std::string& message,
                             const std::string& details = "") {
  Json result = Json::parse(envelope(code, message, details));
  result["outTradeNo"] = tradeNumber;
  return result.dump();
}

}  // namespace gsk::test
