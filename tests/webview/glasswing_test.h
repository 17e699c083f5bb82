#pragma once

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "gsk/glasswing.h"
#include "sandbox/stage/plain_game.h"
#include "tests/support/shown_page.h"
#include "tests/support/staged_test.h"

namespace gsk::test {

using ::testing::HasSubstr;
using ::testing::Not;

/** A function of libGlasswing, loaded into this game. */
#define GW(name) GSK_ENTRY(stage.load("Glasswing"), name)

/** What the game's callbacks were given, as "tag:value". */
inline Inbox<std::string> results;

template <char kTag>
void onText(const char* text) {
  results.put(kTag + (":" + std::string(text)));
}

template <char kTag>
void onCode(int code) {
  onText<kTag>(std::to_string(code).c_str());
}

inline constexpr char kPlayerToken[] = "tok+en/of=the&player";

struct GameOptions {
  std::string globalConfig = R"({"region":"sg","channel":84})";
  bool tickEveryFrame = true;
  /** The game's working folder, if not the test's. */
  std::filesystem::path workingFolder;
  /** Variables that the game sets before it starts the library; none unsets one. */
  std::map<std::string, std::optional<std::string>> variables;
};

/** A game that loads libGlasswing and sets it up as a game in the region "sg" does. */
class GlasswingTest : public StagedTest {
 protected:
  void playGame(const std::function<void()>& body, const GameOptions& options = {}) {
    play([&] {
      if (!options.workingFolder.empty()) std::filesystem::current_path(options.workingFolder);
      for (const auto& [name, value] : options.variables) {
        if (value) {
          ::setenv(name.c_str(), value->c_str(), 1);
        } else {
          ::unsetenv(name.c_str());
        }
      }
      PlainGame plainGame(stage);
      game = &plainGame;
      GW(GlasswingSetUserDataPath)(stage.userData().c_str());
      GW(GlasswingSetLanguage)("en-us");
      GW(GlasswingSetServer)("s7");
      GW(GlasswingSetPlayerToken)(kPlayerToken);
      GW(GlasswingSetupGlobalConfig)("dev", options.globalConfig.c_str(), "");
      GW(GlasswingInitSync)();
      if (options.tickEveryFrame) plainGame.everyFrame(GW(GlasswingTickEvent));
      body();
    });
  }

  /** Does `step` and waits until it has made this page load once more, and its window shows it. */
  void loading(const std::string& page, const std::function<void()>& step) {
    const int before = services.pageLoads(page);
    step();
    awaitShownPage(services, player, page, before + 1);
  }

  std::string page(const std::string& path) const { return services.http() + "/pages/" + path; }

  /** The log lines that the library has written so far. */
  std::string logText() const;

  PlainGame* game = nullptr;
};

}  // namespace gsk::test
