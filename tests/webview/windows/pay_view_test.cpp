// The pay view: a checkout with a pop-up, the game's blocked addresses in any frame, and HTML given
// as text.

#include "tests/webview/glasswing_test.h"

namespace gsk::test {
namespace {

constexpr char kView[] = "PayWebViewInternalWidget";
constexpr char kReturnPath[] = "/checkout/return";

class PayViewTest : public GlasswingTest {
 protected:
  void openCheckout(char tag = 'p') {
    const std::string address = page("checkout/index.html");
    const auto onResult = tag == 'p' ? onText<'p'> : onText<'q'>;
    loading("checkout", [&] {
      GW(PvGlasswing_LoadFromNative)(address.c_str(), "", "{}", onResult);
    });
    player.await(std::string(kView) + " > webEngineView");
  }

  /** Clicks an element with the mouse, as a page may open a new window only for the player. */
  void clickWithMouse(const std::string& name, const std::string& selector) {
    const Json box =
        services.evaluate(name,
                          "(({x, y, width, height}) => [x + width / 2, y + height / 2])(document"
                          ".querySelector('" +
                              selector + "').getBoundingClientRect())");
    const Rect view = player.await("webEngineView").bounds;
    player.clickAt(view.x + box[0].get<int>(), view.y + box[1].get<int>());
  }

  /** Its text as the game's callback got it. */
  std::string blocked(const std::string& origin) const {
    return R"(b:{"url":")" + origin + R"(/checkout/return?status=paid&order=1001"})";
  }
};

TEST_F(PayViewTest, APopUpTakesThePlaceOfTheCheckoutUntilItClosesAndTheReturnIsBlocked) {
  playGame([&] {
    GW(PvGlasswing_RegisterBlockCallback)(onText<'b'>);
    GW(PvGlasswing_BLockUrl)(kReturnPath);
    GW(PvGlasswing_BLockUrl)(kReturnPath);
    GW(PvGlasswing_BLockUrl)("/CHECKOUT/");
    openCheckout();

    loading("checkout-bank", [&] { clickWithMouse("checkout", "#bank"); });
    await("the checkout to step aside", [&] { return player.findAll(kView).size() == 1; });
    // A pop-up of the pop-up replaces it.
    loading("checkout-bank", [&] { clickWithMouse("checkout-bank", "#terms"); });
    EXPECT_EQ(services.evaluate("checkout-bank", "location.search"), "?terms");
    EXPECT_EQ(player.findAll(kView).size(), 1u);
    services.runInPage("checkout-bank", "localStorage.confirmed = Date.now(); window.close()");
    await("the bank's confirmation", [&] {
      return services.evaluate("checkout", "document.getElementById('bank-state').className") ==
             "good";
    });
    EXPECT_EQ(player.findAll(kView).size(), 1u);

    services.clickInPage("checkout", "#pay");
    EXPECT_EQ(results.next(), blocked(services.http()));
    EXPECT_EQ(results.next(), R"(p:{"code":0})");
    player.awaitGone(kView);
    // The block follows the address, so the shop's server has seen the return.
    services.awaitRequests(kReturnPath);
  });
}

TEST_F(PayViewTest, BlocksAFrameAndTakesNewPatternsOnlyFromTheNextOpening) {
  playGame([&] {
    GW(PvGlasswing_RegisterBlockCallback)(onText<'b'>);
    openCheckout();
    GW(PvGlasswing_BLockUrl)(kReturnPath);
    loading("checkout-return", [&] { services.clickInPage("checkout", "#pay"); });
    player.await(kView);

    // A second opening is refused and leaves the open view with the callback.
    GW(PvGlasswing_LoadFromNative)(page("checkout/index.html").c_str(), "", "{}", onText<'q'>);
    EXPECT_EQ(results.next(), R"(q:{"code":1,"msg":"pvwebview is already opened."})");
    player.click("pushButtonClose");
    EXPECT_EQ(results.next(), R"(q:{"code":0})");
    player.awaitGone(kView);

    openCheckout();
    services.clickInPage("checkout", "#wallet");
    EXPECT_EQ(results.next(), blocked(services.stranger()));
    EXPECT_EQ(results.next(), R"(p:{"code":0})");
    player.awaitGone(kView);

    GW(PvGlasswing_UnBLockUrl)(kReturnPath);
    GW(PvGlasswing_UnBLockUrl)("never added");
    openCheckout();
    loading("checkout-return", [&] { services.clickInPage("checkout", "#pay"); });
    player.click("pushButtonClose");
    EXPECT_EQ(results.next(), R"(p:{"code":0})");
    player.awaitGone(kView);
  });
}

TEST_F(PayViewTest, ShowsHtmlTextWhoseOwnAddressIsNeverMatched) {
  playGame([&] {
    GW(PvGlasswing_RegisterBlockCallback)(onText<'b'>);
    GW(PvGlasswing_BLockUrl)("html");
    const std::string html = "<title>Receipt</title><h1 id=done>Paid</h1><a id=more href='" +
                             page("checkout/index.html") + "'>More</a>" + "<script src='" +
                             services.http() + "/pages/page.js' data-page='receipt'></script>";
    loading("receipt", [&] {
      GW(PvGlasswing_SetHtmlFromNative)(html.c_str(), "", "{}", onText<'p'>);
    });
    EXPECT_EQ(player.await("labelTitle").text, "Receipt");
    services.clickInPage("receipt", "#more");
    EXPECT_EQ(results.next(), "b:" + Json({{"url", page("checkout/index.html")}}).dump());
    EXPECT_EQ(results.next(), R"(p:{"code":0})");
    player.awaitGone(kView);

    // Back with nothing behind closes the view.
    loading("receipt", [&] {
      GW(PvGlasswing_SetHtmlFromNative)(html.c_str(), "", "{}", onText<'p'>);
    });
    player.click("pushButtonBack");
    EXPECT_EQ(results.next(), R"(p:{"code":0})");
    player.awaitGone(kView);

    GW(PvGlasswing_SetHtmlFromNative)("", "", "{}", onText<'e'>);
    EXPECT_EQ(results.next(), R"(e:{"code":1,"msg":"html is empty"})");
    GW(PvGlasswing_LoadFromNative)(nullptr, "", "{}", onText<'e'>);
    EXPECT_EQ(results.next(), R"(e:{"code":1,"msg":"url is empty"})");
    EXPECT_FALSE(player.find(kView));
  });
}

}  // namespace
}  // namespace gsk::test
