// A captcha that the game's own copy of the library shows always ends once, and lets the player
// back to the game.

#include "tests/coreui/captcha_way_out.h"
#include "tests/coreui/core_ui_fixture.h"

namespace gsk::test {
namespace {

class CoreUiCaptchaTest : public CoreUiTest {
 protected:
  void inTheGame(void (*expectation)(const CaptchaScene&)) {
    playCoreUi(R"({"region":"cn"})", [&](PlainGame&) {
      expectation({services, player, CORE(N7CoreUISdkShowCaptca), [this] { return log(); }});
    });
  }
};

TEST_F(CoreUiCaptchaTest, EndsAsClosedWhenItsPageLeavesForAnotherDocument) {
  inTheGame(expectLeavingThePageEndsTheCaptcha);
}

TEST_F(CoreUiCaptchaTest, EndsAsClosedOnEscape) {
  inTheGame(expectEscapeEndsTheCaptcha);
}

TEST_F(CoreUiCaptchaTest, ShowsOneAtATime) {
  inTheGame(expectOneCaptchaAtATime);
}

}  // namespace
}  // namespace gsk::test
