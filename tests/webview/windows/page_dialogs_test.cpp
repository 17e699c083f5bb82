// Each window of the library, loaded by the game, outlives a page that asks the player something,
// however the window then closes, and reports its closing once.

#include "tests/support/page_dialogs.h"

#include "tests/webview/glasswing_test.h"

namespace gsk::test {
namespace {

class PageDialogsTest : public GlasswingTest {
 protected:
  /** Each kind of dialog, each followed by the next way of closing, and at last a game that
   *  exits right after a page's alert. */
  void survivesEveryDialog(WebWindow window) {
    window.open = [this, open = window.open, page = window.page] {
      loading(page, open);
      player.awaitGone("LoadingAnimationContainer");
    };
    playGame([&] {
      closeAfterEachDialog(
          window, {services, player, window.page, window.view, [this] { return logText(); }},
          results);
    });
  }

  std::function<void()> clicking(const std::string& selector) {
    return [this, selector] { player.click(selector); };
  }
  std::function<void()> clickingInPage(const std::string& page, const std::string& selector) {
    return [this, page, selector] { services.clickInPage(page, selector); };
  }
};

TEST_F(PageDialogsTest, TheMiniView) {
  survivesEveryDialog({
      .page = "help",
      .view = "MiniWebViewInternalWidget > webEngineView",
      .open = [this] { GW(MiniGlasswingLoad)
                       (page("support/help.html").c_str(), "", onText<'w'>); },
      .closed = R"(w:{"code":0})",
      .closings = {GW(MiniGlasswingClose), clicking("MiniWebViewInternalWidget > pushButtonClose")},
  });
}

TEST_F(PageDialogsTest, TheCustomerServiceView) {
  survivesEveryDialog({
      .page = "support",
      .view = "MiniWebViewInternalWidget > webEngineView",
      .open =
          [this] {
            GW(CustomServiceSDK_RegisterCustomerServiceCallback)(onCode<'w'>);
            GW(CustomServiceSDK_OpenCustomerService)(R"({"roleId":"r-77"})");
          },
      .closed = "w:0",
      .closings = {GW(MiniGlasswingClose), clicking("MiniWebViewInternalWidget > pushButtonClose")},
  });
}

TEST_F(PageDialogsTest, TheBulletin) {
  survivesEveryDialog({
      .page = "bulletin",
      .view = "QtWebViewInternalWidget > webEngineView",
      .open = [this] { GW(BulletinSDK_OpenBulletin)
                       ("news", onText<'w'>); },
      .closed = R"(w:{"code":0})",
      .closings = {GW(BulletinSDK_CloseBulletin), clickingInPage("bulletin", "#close")},
  });
}

TEST_F(PageDialogsTest, ThePortal) {
  survivesEveryDialog({
      .page = "portal",
      .view = "WebPortalInternalWidget > webEngineView",
      .open = [this] { GW(WebPortalSDK_Open)
                       ("season", "{}", onText<'w'>); },
      .closed = R"(w:{"code":0})",
      .closings = {GW(WebPortalSDK_Close), clickingInPage("portal", "#close")},
  });
}

TEST_F(PageDialogsTest, ThePayView) {
  survivesEveryDialog({
      .page = "checkout",
      .view = "PayWebViewInternalWidget > webEngineView",
      .open =
          [this] {
            GW(PvGlasswing_LoadFromNative)
            (page("checkout/index.html").c_str(), "", "{}", onText<'w'>);
          },
      .closed = R"(w:{"code":0})",
      .closings = {clickingInPage("checkout", "#cancel"),
                   clicking("PayWebViewInternalWidget > pushButtonClose")},
  });
}

}  // namespace
}  // namespace gsk::test
