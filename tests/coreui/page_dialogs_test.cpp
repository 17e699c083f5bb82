// The library's web windows, loaded by the game, outlive a page that asks the player something,
// however they then close.

#include "tests/support/page_dialogs.h"

#include "tests/coreui/core_ui_fixture.h"

namespace gsk::test {
namespace {

constexpr char kUserCenterView[] = "QtWebViewInternalWidget > webEngineView";
constexpr char kCaptchaView[] = "CaptchaWebWidget > webEngineView";
constexpr char kCaptchaParameters[] =
    R"({"gt":"g1","challenge":"c1","success":"1","new_captcha":"true","skin":""})";
constexpr char kCaptchaClosed[] =
    R"(c:web_captcha_result {"result":2,"msg":"人机校验取消","data":null})";

class CoreUiPageDialogsTest : public CoreUiTest {
 protected:
  std::function<void()> loading(const std::string& page, std::function<void()> step) {
    return [this, page, step] {
      const int loads = services.pageLoads(page);
      step();
      services.awaitPage(page, loads + 1);
    };
  }

  std::string userCenter() const { return services.http() + "/pages/coreui/user_center.html"; }

  void survivesEveryDialog(const WebWindow& window) {
    closeAfterEachDialog(
        window, {services, player, window.page, window.view, [this] { return log(); }}, answers);
  }
};

TEST_F(CoreUiPageDialogsTest, InTheGame) {
  playCoreUi(R"({"region":"cn"})", [&](PlainGame&) {
    const std::string address = userCenter();
    survivesEveryDialog({
        .page = "user-center",
        .view = kUserCenterView,
        .open = loading("user-center",
                        [&] {
                          CORE(N7CoreUISdkShowUserCenter)
                          (address.c_str(), onCode<'u'>);
                        }),
        .closed = "u:0",
        .closings = {[&] { player.click("QtWebViewInternalWidget > pushButtonClose"); },
                     [&] { player.click("QtWebViewInternalWidget > pushButtonBack"); }},
    });
    player.click("QtWebViewInternalWidget > pushButtonClose");
    EXPECT_EQ(answers.next(), "u:0");
    survivesEveryDialog({
        .page = "coreui-captcha",
        .view = kCaptchaView,
        .open = loading("coreui-captcha",
                        [&] {
                          CORE(N7CoreUISdkShowCaptca)
                          (kCaptchaParameters, onMessage<'c'>);
                        }),
        .closed = kCaptchaClosed,
        .closings = {[&] { services.clickInPage("coreui-captcha", "#close"); }},
    });
  });
}

}  // namespace
}  // namespace gsk::test
