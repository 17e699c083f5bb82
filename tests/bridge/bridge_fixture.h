#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "common/base/text.h"
#include "gsk/tendril.h"
#include "sandbox/stage/bridge.h"
#include "tests/support/staged_test.h"

namespace gsk::test {

using Lines = std::vector<std::string>;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/** A function of the library under test. */
#define CALL(name) TENDRIL(*bridge, name)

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

template <char kTag>
void onPair(const char* msgType, const char* msgData) {
  onText<kTag>((std::string(msgType) + " " + msgData).c_str());
}

/** The real library and host, with the recorder in place of everything they load. */
class BridgeTest : public StagedTest {
 protected:
  explicit BridgeTest(StageOptions::Screen screen = StageOptions::Screen::None)
      : StagedTest({.screen = screen}) {
    for (const char* name : {"Glasswing", "N7CoreUI", "riradivezuvi", "Trellis"}) {
      stage.install(buildFolder() / "doubles/librecorder.so", os::libraryFileName(name));
    }
  }

  /** Runs `body` in a game that has loaded the library and not yet set it up. */
  void playGame(const std::function<void()>& body) {
    play([&] {
      game.emplace(stage);
      bridge.emplace(stage, *game);
      body();
    });
  }

  /** The lines that the doubles recorded for calls whose name starts like this. */
  Lines recorded(std::string_view call = "", os::ProcessId process = 0) const {
    Lines lines;
    for (const Json& record : stage.events()) {
      if (record.contains("line") && record["call"].get<std::string>().starts_with(call) &&
          (process == 0 || record["process"] == process)) {
        lines.push_back(record["line"]);
      }
    }
    return lines;
  }

  Lines awaitRecorded(std::string_view call, size_t count) const {
    await("records of " + std::string(call), [&] { return recorded(call).size() >= count; });
    return recorded(call);
  }

  std::optional<PlainGame> game;
  std::optional<Bridge> bridge;
};

}  // namespace gsk::test
