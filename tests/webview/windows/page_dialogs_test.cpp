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
      .open =
          [this] {
            GW(MiniGlasswingLoad)
            (page("support/help.html").c_str(), "", onText<'w'>);
          },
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
      .open =
          [this] {
            GW(BulletinSDK_OpenBulletin)
            ("news", onText<'w'>);
          },
      .closed = R"(w:{"code":0})",
      .closings = {GW(BulletinSDK_CloseBulletin), clickingInPage("bulletin", "#close")},
  });
}

TEST_F(PageDialogsTest, ThePortal) {
  survivesEveryDialog({
      .page = "portal",
      .view = "WebPortalInternalWidget > webEngineView",
      .open =
          [this] {
            GW(WebPortalSDK_Open)
            ("season", "{}", onText<'w'>);
          },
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

TEST_F(PageDialogsTest, ThePayViewOfAnHtmlText) {
  const std::string html = "<title>Receipt</title><h1>Paid</h1><script src='" + services.http() +
                           "/pages/page.js' data-page='receipt'></script>";
  survivesEveryDialog({
      .page = "receipt",
      .view = "PayWebViewInternalWidget > webEngineView",
      .open =
          [&] {
            GW(PvGlasswing_SetHtmlFromNative)
            (html.c_str(), "", "{}", onText<'w'>);
          },
      .closed = R"(w:{"code":0})",
      .closings = {clicking("PayWebViewInternalWidget > pushButtonBack"),
                   clicking("PayWebViewInternalWidget > pushButtonClose")},
  });
}

TEST_F(PageDialogsTest, APageThatObjectsToBeingLeftIsLeftAllTheSame) {
  playGame([&] {
    loading("help", [&] {
      GW(MiniGlasswingLoad)(page("support/help.html").c_str(), "", onText<'w'>);
    });
    services.evaluate("help",
                      "onbeforeunload = (event) => { event.preventDefault(); return 'stay'; }, 0");
    // The engine asks only for a page that the player has used.
    player.click("MiniWebViewInternalWidget > webEngineView");
    loading("help", [&] { services.clickInPage("help", "#next"); });
    EXPECT_EQ(services.evaluate("help", "location.search"), "?page=2");
    EXPECT_FALSE(player.find(".QMessageBox"));
    EXPECT_THAT(logText(), Not(HasSubstr("asked for a confirmation")));
  });
}

/** Moves the real pointer, or presses or releases its first button there. */
void pointer(const std::string& action, const Rect& at) {
  const std::string x = std::to_string(at.x + at.width / 2);
  const std::string y = std::to_string(at.y + at.height / 2);
  ASSERT_EQ(runProgram({"xdotool", "mousemove", x, y}).exitCode, 0);
  if (!action.empty()) {
    ASSERT_EQ(runProgram({"xdotool", action, "1"}).exitCode, 0);
  }
}

// The engine would hand a drag to the application, which runs it in a nested loop until the
// button comes up.
TEST_F(PageDialogsTest, APagesDragIsCancelledSoTheGameCanCloseTheViewWhileTheButtonIsDown) {
  playGame([&] {
    loading("help", [&] {
      GW(MiniGlasswingLoad)(page("support/help.html").c_str(), "", onText<'w'>);
    });
    services.evaluate("help", R"(
        window.drags = [];
        addEventListener('dragstart', (event) => drags.push(event.defaultPrevented));
        document.body.insertAdjacentHTML('beforeend', '<div draggable="true" style="position:fixed;'
            + 'left:0;top:0;width:100vw;height:100vh;z-index:2147483647">Drag me</div>'))");
    Rect at = player.await("MiniWebViewInternalWidget > webEngineView").bounds;
    pointer("mousedown", at);
    for (int step = 0; step < 4; ++step) {
      at.x += 30;
      pointer("", at);
    }
    await("the page's drag", [&] { return services.evaluate("help", "drags.length") == 1; });
    EXPECT_EQ(services.evaluate("help", "drags[0]"), true) << "not cancelled";
    GW(MiniGlasswingClose)();
    EXPECT_EQ(results.next(), R"(w:{"code":0})");
    player.awaitGone("MiniWebViewInternalWidget");
    pointer("mouseup", at);
    EXPECT_EQ(results.all().size(), 1u);
  });
}

}  // namespace
}  // namespace gsk::test
