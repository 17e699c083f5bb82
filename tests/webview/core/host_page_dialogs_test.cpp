// The library's windows in the bridge's host outlive a page that asks the player something, closed
// by the game, by the page or its button, by the loss of the host and by the game's exit.

#include "gsk/tendril.h"
#include "platform/os/files.h"
#include "sandbox/stage/bridge.h"
#include "tests/support/page_dialogs.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

inline Inbox<std::string> closings;

void onClosed(const char* text) {
  closings.put(text);
}

class HostPageDialogsTest : public StagedTest {
 protected:
  void survivesEveryDialog(const std::function<WebWindow(Bridge&)>& window) {
    play([&] {
      PlainGame game(stage);
      Bridge bridge(stage, game);
      bridge.start();
      TENDRIL(bridge, GlasswingSetUserDataPath)(stage.userData().c_str());
      TENDRIL(bridge, GlasswingSetLanguage)("en-us");
      TENDRIL(bridge, GlasswingSetupGlobalConfig)
      ("dev", R"({"region":"sg","channel":84,"disableTickEvent":true})", "");
      TENDRIL(bridge, GlasswingInitSync)();
      const WebWindow shown = window(bridge);
      closeAfterEachDialog(shown, {services, player, shown.page, shown.view, [&] { return log(); }},
                           closings);
    });
  }

  /** Opens through `step` and waits for the page to load once more. */
  std::function<void()> loading(Bridge& bridge, const std::string& page,
                                std::function<void()> step) {
    return [this, &bridge, page, step] {
      bridge.awaitHost();
      const int loads = services.pageLoads(page);
      step();
      services.awaitPage(page, loads + 1);
      player.awaitGone("LoadingAnimationContainer");
    };
  }

  std::function<void()> killingTheHost(Bridge& bridge) {
    return [&bridge] { bridge.killHost(); };
  }

  std::string log() const {
    return os::readFile(stage.userData() / "sdklogs/ZkWebview.log").value_or("");
  }
};

TEST_F(HostPageDialogsTest, TheMiniView) {
  survivesEveryDialog([&](Bridge& bridge) {
    static const std::string address = services.http() + "/pages/support/help.html";
    return WebWindow{
        .page = "help",
        .view = "MiniWebViewInternalWidget > webEngineView",
        .open = loading(bridge, "help",
                        [&] {
                          TENDRIL(bridge, MiniGlasswingLoad)
                          (address.c_str(), "", onClosed);
                        }),
        .closed = R"({"code":0})",
        .closings = {TENDRIL(bridge, MiniGlasswingClose),
                     [&] { player.click("MiniWebViewInternalWidget > pushButtonClose"); },
                     killingTheHost(bridge)},
    };
  });
}

TEST_F(HostPageDialogsTest, TheBulletin) {
  survivesEveryDialog([&](Bridge& bridge) {
    return WebWindow{
        .page = "bulletin",
        .view = "QtWebViewInternalWidget > webEngineView",
        .open = loading(bridge, "bulletin",
                        [&] {
                          TENDRIL(bridge, BulletinSDK_OpenBulletin)
                          ("news", onClosed, nullptr);
                        }),
        .closed = R"({"code":0})",
        .closings = {TENDRIL(bridge, BulletinSDK_CloseBulletin),
                     [&] { services.clickInPage("bulletin", "#close"); }, killingTheHost(bridge)},
    };
  });
}

TEST_F(HostPageDialogsTest, ThePortal) {
  survivesEveryDialog([&](Bridge& bridge) {
    return WebWindow{
        .page = "portal",
        .view = "WebPortalInternalWidget > webEngineView",
        .open =
            loading(bridge, "portal",
                    [&] { TENDRIL(bridge, WebPortalSDK_Open)
                          ("season", "{}", onClosed, nullptr); }),
        .closed = R"({"code":0})",
        .closings = {TENDRIL(bridge, WebPortalSDK_Close),
                     [&] { services.clickInPage("portal", "#close"); }, killingTheHost(bridge)},
    };
  });
}

}  // namespace
}  // namespace gsk::test
