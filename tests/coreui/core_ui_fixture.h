#pragma once

#include <string>

#include "gsk/core_ui.h"
#include "platform/os/files.h"
#include "tests/coreui/answers.h"
#include "tests/support/staged_test.h"

/** A function of the library that the test loaded. */
#define CORE(name) GSK_ENTRY(library_, name)

namespace gsk::test {

using ::testing::HasSubstr;
using ::testing::Not;

/** A game that loads libN7CoreUI itself. */
class CoreUiTest : public StagedTest {
 protected:
  /** The folder that the game names as "sdk_data_path". */
  std::filesystem::path sdkData() const { return stage.userData() / "sdk"; }

  /** Runs `body` in a game that has set the library up with this configuration and started it. */
  void playCoreUi(const std::string& config, const std::function<void(PlainGame&)>& body) {
    play([&] {
      PlainGame game(stage);
      library_ = stage.load("N7CoreUI");
      CORE(N7CoreUISdkSetUserDataPath)(stage.userData().c_str());
      const std::string extra = R"({"sdk_data_path":")" + sdkData().string() + "\"}";
      CORE(N7CoreUISdkSetExtraConfig)(extra.c_str());
      CORE(N7CoreUISdkSetConfig)(config.c_str());
      CORE(N7CoreUISdkInitLibrary)(game.handle());
      game.onUiThread([] {});
      body(game);
    });
  }

  /** Waits until the plugin thread has run every task posted before. */
  static void settle(PlainGame& game) {
    game.onUiThread([] {});
  }

  std::string log() const {
    return os::readFile(stage.userData() / "sdklogs/n7core_ui_pc.log").value_or("");
  }

  os::Library library_;
};

}  // namespace gsk::test
