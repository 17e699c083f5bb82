// Each window of the library, loaded by the game, outlives a page that asks the player something,
// however the window then closes, and reports its closing once.

#include "tests/support/page_dialogs.h"
#include "tests/webview/glasswing_test.h"

namespace gsk::test {
namespace {

/** A window as the game opens it, and the ways it can be closed. */
struct WebWindow {
  std::string page;
  std::string view;
  /** Opens it; its closing reaches `results` as `closed`. */
  std::function<void()> open;
  std::string closed;
  std::vector<std::function<void()>> closings;
};

class PageDialogsTest : public GlasswingTest {
 protected:
  DialogScene scene(const WebWindow& window) {
    return {services, player, window.page, window.view, [this] { return logText(); }};
  }

  void open(const WebWindow& window) {
    loading(window.page, window.open);
    player.await(window.view);
    player.awaitGone("LoadingAnimationContainer");
  }

  /** Each kind of dialog in turn, each followed by the next way of closing, and at last a game
   *  that exits right after a page's alert. */
  void survivesEveryDialog(const WebWindow& window) {
    playGame([&] {
      size_t turn = 0;
      for (const PageDialog& dialog : pageDialogs()) {
        SCOPED_TRACE(dialog.name);
        open(window);
        raiseAndAwaitAnswer(dialog, scene(window));
        window.closings[turn++ % window.closings.size()]();
        EXPECT_EQ(results.next(), window.closed);
        player.awaitGone(window.view);
      }
      EXPECT_EQ(results.all().size(), pageDialogs().size());
      open(window);
      raiseAndAwaitAnswer(pageDialogs().front(), scene(window));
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
      .open = [this] { GW(MiniGlasswingLoad)(page("support/help.html").c_str(), "", onText<'w'>); },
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
      .open = [this] { GW(BulletinSDK_OpenBulletin)("news", onText<'w'>); },
      .closed = R"(w:{"code":0})",
      .closings = {GW(BulletinSDK_CloseBulletin), clickingInPage("bulletin", "#close")},
  });
}

TEST_F(PageDialogsTest, ThePortal) {
  survivesEveryDialog({
      .page = "portal",
      .view = "WebPortalInternalWidget > webEngineView",
      .open = [this] { GW(WebPortalSDK_Open)("season", "{}", onText<'w'>); },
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
            GW(PvGlasswing_LoadFromNative)(page("checkout/index.html").c_str(), "", "{}",
                                           onText<'w'>);
          },
      .closed = R"(w:{"code":0})",
      .closings = {clickingInPage("checkout", "#cancel"),
                   clicking("PayWebViewInternalWidget > pushButtonClose")},
  });
}

}  // namespace
}  // namespace gsk::test
