// The core UI: first-run consent, the in-game agreement check over every kind of reply of the
// agreement service, and the pages that the bridge's host shows.

#include "common/account/store_layout.h"
#include "common/base/settings.h"
#include "platform/store/store.h"
#include "sandbox/demo/tour.h"
#include "sandbox/stage/programs.h"

namespace gsk::sandbox {
namespace {

constexpr char kFirstRun[] = "GameProtocolWidget";
constexpr char kVersionPath[] = "/n7/user/auth/v1/agreement_version";
constexpr char kUpdatePath[] = "/n7/user/auth/v1/update_agreement";
constexpr char kAgreementPath[] = "/pages/coreui/agreement.html";

/** Lays the game window out past 1920 pixels, where the dialogs show at full scale, or back. It
 *  stays at the screen's left, so that the centred dialogs are seen whole; a web window is seen up
 *  to the screen's edge. `panel` names a part whose width shows the layout. */
void widen(Tour& tour, bool wide, const std::string& panel = "widgetCentral", int wideWidth = 900) {
  const std::string window = runProgram({"xdotool", "search", "--name", "Lantern Hills"}).output;
  const std::string id = window.substr(0, window.find('\n'));
  runProgram({"xdotool", "windowmove", id, wide ? "0" : "160", wide ? "0" : "140"});
  runProgram({"xdotool", "windowsize", id, wide ? "2000" : "1280", wide ? "1000" : "720"});
  // The dialogs lay themselves out again as the overlay follows.
  await("the overlay to follow the window",
        [&] { return (tour.player().await(panel).bounds.width > wideWidth) == wide; });
}

/** The first-run dialog and its refusal box, at both scales. */
void pictureFirstRun(Tour& tour, const std::string& language) {
  tour.choose("consent.first");
  tour.player().await(std::string(kFirstRun) + " > labelContent");
  tour.picture("consent-first-run-" + language);
  widen(tour, true);
  tour.picture("consent-first-run-" + language + "-wide");
  tour.player().click(std::string(kFirstRun) + " > pushbuttonCancel");
  tour.player().await(std::string(kFirstRun) + " > pushbuttonOK");
  tour.picture("consent-refusal-" + language + "-wide");
  widen(tour, false);
  tour.picture("consent-refusal-" + language);
}

void awaitConsent(Tour& tour, const std::string& expected) {
  await("the consent to read " + expected, [&] {
    tour.choose("consent.status");
    return tour.expect("consent.status") == expected;
  });
}

void refuseAndLeave(Tour& tour) {
  pictureFirstRun(tour, "zh");
  tour.player().click("\"退出\"");
  tour.expect("game", "the kit asked to quit");
  tour.restartGame();
  awaitConsent(tour, "not agreed");
}

void readAgainAndAgree(Tour& tour) {
  tour.choose("consent.language");
  tour.expect("consent.language", "English");
  pictureFirstRun(tour, "en");
  tour.player().click("\"Read Again\"");
  tour.player().click(std::string(kFirstRun) + " > \"Continue\"");
  tour.player().awaitGone(kFirstRun);
  awaitConsent(tour, "agreed");

  tour.restartGame();
  tour.choose("consent.first");
  awaitConsent(tour, "agreed");
  if (tour.player().find(kFirstRun)) throw StepFailure("the agreed player was asked again");
}

/** The two agreement dialogs, at both scales; the player cancels both. */
void pictureAgreements(Tour& tour, const std::string& language) {
  for (const auto& [item, dialog] : {std::pair{"consent.newcomer", "GameInternalProtocolWidget"},
                                     std::pair{"consent.returning", "GameProtocolUpdateWidget"}}) {
    const std::string name = std::string("consent-") + (item + 8) + "-" + language;
    tour.choose(item);
    tour.player().await(std::string(dialog) + " > checkboxAgree");
    tour.picture(name);
    widen(tour, true);
    tour.picture(name + "-wide");
    widen(tour, false);
    tour.player().click(std::string(dialog) + " > pushbuttonCancel");
    tour.expect("consent.view", "-1");
  }
}

void askInGame(Tour& tour) {
  pictureAgreements(tour, "zh");
  tour.choose("consent.language");
  tour.expect("consent.language", "English");
  pictureAgreements(tour, "en");

  tour.choose("consent.newcomer");
  tour.player().click("GameInternalProtocolWidget > pushbuttonOK");
  tour.player().await("labelToast");
  tour.picture("consent-newcomer-unticked-en");
  tour.player().click("GameInternalProtocolWidget > checkboxAgree > .QCheckBox");
  tour.services().script(kUpdatePath, {.action = Scripted::Action::Hold});
  tour.player().click("GameInternalProtocolWidget > pushbuttonOK");
  tour.player().await("ZkFullLoading > ZkLoading");
  tour.picture("consent-recording-en");
  tour.services().release(kUpdatePath);
  tour.expect("consent.view", "0 (agreed)");
  tour.choose("consent.newcomer");
  tour.expect("consent.view", "0 (agreed)");

  // One answer for each kind of reply.
  struct Reply {
    Scripted script;
    const char* answer;
  };
  const Reply replies[] = {
      {{}, "0 (agreed)"},
      {{.body = R"({"status":3,"msg":"the token is not valid"})"}, "-1"},
      {{.status = 500, .body = "{}"}, "-1"},
      {{.body = "{}"}, "-1"},
      {{.action = Scripted::Action::Hold}, "-1"},
  };
  for (const Reply& reply : replies) {
    if (!reply.script.body.empty() || reply.script.action != Scripted::Action::Reply) {
      tour.services().script(kVersionPath, reply.script);
    }
    tour.choose("consent.current");
    tour.expect("consent.view", reply.answer);
    tour.services().release(kVersionPath);
  }
}

void closeWebWindow(Tour& tour) {
  tour.player().click("QtWebViewInternalWidget > pushButtonClose");
  tour.player().awaitGone("QtWebViewInternalWidget");
}

/** Each captcha is solved, closed by its button, and closed by Escape. */
void solveCaptchas(Tour& tour) {
  for (const std::string region : {"cn", "sg"}) {
    for (const std::string action : {"#solve", "#close", "Escape"}) {
      const int loads = tour.services().pageLoads("coreui-captcha");
      tour.choose("pages.captcha." + region);
      tour.services().awaitPage("coreui-captcha", loads + 1);
      if (action == "#solve") tour.picture("pages-captcha-" + region);
      if (action == "Escape") {
        tour.player().press(action);
      } else {
        tour.services().clickInPage("coreui-captcha", action);
      }
      tour.expect("pages.captcha", action == "#solve" ? R"("result":0)" : R"("result":2)");
      tour.player().awaitGone("CaptchaWebWidget");
    }
  }
}

/** The user center can renew the device token only for a signed-in account. */
void signIn(Tour& tour) {
  Settings shipped;
  shipped.overlay(tour.stage().kit() / "gsk.ini");
  auto cache = Store::open(tour.stage().kit() / "mmkv", kLoginCache.id,
                           shipped.key(kLoginCache.keySetting).value_or(""));
  if (!cache || !cache->setString(kAccountIdName, "sample-account")) {
    throw StepFailure("cannot sign the sample player in");
  }
}

void visitUserCenter(Tour& tour) {
  signIn(tour);
  const auto open = [&] {
    const int loads = tour.services().pageLoads("user-center");
    tour.choose("pages.center");
    tour.services().awaitPage("user-center", loads + 1);
  };
  // The captchas left the region at "sg".
  open();
  tour.picture("pages-user-center-en");
  widen(tour, true, "QtWebViewInternalWidget > widgetTitleBar", 1600);
  tour.picture("pages-user-center-en-wide");
  widen(tour, false, "QtWebViewInternalWidget > widgetTitleBar", 1600);
  closeWebWindow(tour);
  tour.expect("pages.center", "0");
  tour.choose("pages.region");
  tour.expect("pages.region", "cn");
  open();
  tour.picture("pages-user-center-zh");
  tour.services().clickInPage("user-center", "#renew");
  tour.expect("pages.center", "3");
  tour.services().clickInPage("user-center", "#help");
  await("the terms in the browser", [&] { return !tour.stage().openedLinks().empty(); });

  // The same page at another origin: its logout is refused, so only the close answers.
  const int loadsBefore = tour.services().pageLoads("user-center");
  tour.services().clickInPage("user-center", "#stranger");
  tour.services().awaitPage("user-center", loadsBefore + 1);
  tour.services().clickInPage("user-center", "#logout");
  closeWebWindow(tour);
  tour.expect("pages.center", "0");

  open();
  tour.services().clickInPage("user-center", "#logout");
  tour.expect("pages.center", "0");
  tour.expect("pages.center", "2 (logged out)");
  tour.player().awaitGone("QtWebViewInternalWidget");
}

void readPages(Tour& tour) {
  tour.choose("pages.protocol");
  tour.services().awaitPage("agreement");
  tour.player().awaitGone("widgetLoadingContainer");
  tour.picture("pages-protocol-zh");
  closeWebWindow(tour);
  tour.expect("pages.protocol", "0");

  tour.services().script(kAgreementPath, {.action = Scripted::Action::Hold});
  tour.choose("pages.terms");
  tour.player().await("widgetLoadingContainer");
  tour.picture("pages-loading-zh");
  tour.player().await("pushButtonPageErrorRefresh");
  tour.picture("pages-error-zh");
  tour.services().release(kAgreementPath);
  const int loads = tour.services().pageLoads("agreement");
  tour.player().click("pushButtonPageErrorRefresh");
  tour.services().awaitPage("agreement", loads + 1);
  tour.player().awaitGone("widgetErrorPage");
  closeWebWindow(tour);
  tour.expect("pages.terms", "0");

  tour.choose("pages.region");
  tour.expect("pages.region", "sg");
  tour.services().script(kAgreementPath, {.action = Scripted::Action::Hold});
  tour.choose("pages.terms");
  tour.player().await("pushButtonPageErrorRefresh");
  tour.picture("pages-error-en");
  tour.services().release(kAgreementPath);
  closeWebWindow(tour);
  tour.expect("pages.terms", "0");
}

const Chapter kCoreUi(80, "core_ui", [](Tour& tour) {
  refuseAndLeave(tour);
  readAgainAndAgree(tour);
  askInGame(tour);
  solveCaptchas(tour);
  visitUserCenter(tour);
  readPages(tour);
});

}  // namespace
}  // namespace gsk::sandbox
