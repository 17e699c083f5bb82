#include "tests/coreui/captcha_way_out.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/base/json.h"
#include "sandbox/stage/wait.h"
#include "tests/coreui/answers.h"

namespace gsk::test {
namespace {

constexpr char kPage[] = "coreui-captcha";
constexpr char kWidget[] = "CaptchaWebWidget";
constexpr char kView[] = "CaptchaWebWidget > webEngineView";
constexpr char kEndedByTheKit[] = R"(c:web_captcha_result {"result":2})";
constexpr char kFailedLoad[] = "a load in the captcha page failed";
constexpr char kClosedByThePage[] =
    R"(c:web_captcha_result {"result":2,"msg":"人机校验取消","data":null})";

size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
  return count;
}

/** Shows a captcha of the "cn" region and waits until its client has loaded. */
void show(const CaptchaScene& scene, const std::string& challenge) {
  const Json parameters{{"gt", "g1"}, {"challenge", challenge}, {"success", "1"}};
  const int loads = scene.services.pageLoads(kPage);
  scene.show(parameters.dump().c_str(), onMessage<'c'>);
  scene.services.awaitPage(kPage, loads + 1);
}

Json solve(const CaptchaScene& scene) {
  scene.services.clickInPage(kPage, "#solve");
  const std::string answer = answers.next();
  EXPECT_TRUE(answer.starts_with("c:web_captcha_result ")) << answer;
  return Json::parse(answer.substr(answer.find(' ') + 1));
}

/** A last captcha, closed by its own button, whose message must be the next: nothing of the ones
 *  before may come after their end. */
void expectNothingMore(const CaptchaScene& scene) {
  show(scene, "last");
  scene.services.clickInPage(kPage, "#close");
  EXPECT_EQ(answers.next(), kClosedByThePage);
  scene.player.awaitGone(kWidget);
}

/** Lays a link over the whole page, which the player then follows. */
void followLink(const CaptchaScene& scene, const std::string& target) {
  scene.services.evaluate(
      kPage, "document.body.insertAdjacentHTML('beforeend', '<a href=\"" + target +
                 "\" style=\"position:fixed;left:0;top:0;width:100vw;height:100vh;opacity:0.01;"
                 "z-index:2147483647\">elsewhere</a>')");
  scene.player.click(kView);
}

}  // namespace

void expectLeavingThePageEndsTheCaptcha(const CaptchaScene& scene) {
  const std::string sandboxPage = scene.services.http() + "/pages/welcome.html";
  const struct {
    const char* way;
    std::string target;
    bool byLink;
  } leaves[] = {
      {"a script, to a blank page", "about:blank", false},
      {"a script, to another page", sandboxPage, false},
      {"a followed link, to another page", sandboxPage, true},
      {"a followed link, to a page that is not there",
       scene.services.http() + "/pages/missing.html", true},
  };
  for (const auto& [way, target, byLink] : leaves) {
    SCOPED_TRACE(way);
    show(scene, way);
    if (byLink) {
      followLink(scene, target);
    } else {
      scene.services.runInPage(kPage, "location.href = " + compactJson(target));
    }
    EXPECT_EQ(answers.next(), kEndedByTheKit);
    scene.player.awaitGone(kWidget);
  }

  // The page may load itself again, move about within its document, and fail to leave.
  show(scene, "own");
  const int loads = scene.services.pageLoads(kPage);
  scene.services.runInPage(kPage, "location.reload()");
  scene.services.awaitPage(kPage, loads + 1);
  scene.services.evaluate(kPage,
                          "location.hash = 'step'; history.pushState(null, '', '?moved#again');"
                          "history.replaceState(null, '', 'elsewhere.html'); true");
  const auto failedLoads = [&] { return countOf(scene.log(), kFailedLoad); };
  const size_t failedBefore = failedLoads();
  scene.services.runInPage(kPage,
                           "location.href = " + compactJson(sandbox::Services::unreachable()));
  sandbox::await("the failed load", [&] { return failedLoads() > failedBefore; });
  EXPECT_EQ(solve(scene)["data"]["geetest_validate"], "solved-own");
  scene.player.awaitGone(kWidget);
  expectNothingMore(scene);
}

void expectEscapeEndsTheCaptcha(const CaptchaScene& scene) {
  for (const bool clickedFirst : {false, true}) {
    SCOPED_TRACE(clickedFirst ? "after a click into the page" : "as it shows");
    show(scene, "waits");
    if (clickedFirst) {
      const sandbox::Rect view = scene.player.await(kView).bounds;
      scene.player.clickAt(view.x + view.width - 10, view.y + view.height - 10);
    }
    scene.player.press("Escape");
    EXPECT_EQ(answers.next(), kEndedByTheKit);
    scene.player.awaitGone(kWidget);
  }
  expectNothingMore(scene);
}

void expectOneCaptchaAtATime(const CaptchaScene& scene) {
  show(scene, "first");
  show(scene, "second");
  EXPECT_EQ(scene.player.findAll(kWidget).size(), 1u);
  EXPECT_EQ(solve(scene)["data"]["geetest_validate"], "solved-second");
  scene.player.awaitGone(kWidget);
  expectNothingMore(scene);
}

}  // namespace gsk::test
