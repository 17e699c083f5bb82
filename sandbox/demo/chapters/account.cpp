#include <nlohmann/json.hpp>

#include "accountsdk/core/cipher/xxtea.h"
#include "common/base/crypto.h"
#include "common/base/settings.h"
#include "sandbox/demo/tour.h"

namespace gsk::sandbox {
namespace {

constexpr char kAdult[] = "13900000001";
constexpr char kMinor[] = "13900000002";

/** The switches with which a launcher hands a signed-in player to the game. */
std::vector<std::string> launcherSwitches(Tour& tour, const std::string& phone) {
  const Json issued =
      parseJson(tour.services().post("/sandbox/account/token", Json{{"phone", phone}}.dump()))
          .value_or(Json::object());
  Settings settings;
  settings.overlay(tour.stage().kit() / "gsk.ini");
  const std::string key = settings.key("launcher_value_key").value_or("");
  const std::string token = member(member(issued, "data"), "token").get<std::string>();
  return {"-tel=" + phone, "-token=" + crypto::base64Encode(zksdk::xxteaEncrypt(token, key))};
}

void setClock(Tour& tour, int64_t seconds) {
  tour.services().post("/sandbox/account/clock", Json{{"serverTime", seconds}}.dump());
}

/** Noon of today in UTC+8, outside the sandbox's play window for minors. */
int64_t chinaNoon() {
  constexpr int64_t kDay = 24 * 3600;
  const int64_t now = std::time(nullptr);
  return now - (now + 8 * 3600) % kDay + 12 * 3600;
}

/** The first choice of the account page in a game starts the library. */
void chooseFirst(Tour& tour, const std::string& item) {
  tour.choose(item);
  tour.expect("account", "init 0");
}

void logInFromTheLauncher(Tour& tour) {
  tour.restartGame(launcherSwitches(tour, kAdult));
  chooseFirst(tour, "account.login");
  tour.expect("account", "login 0");
  tour.player().await(".gsk::zksdk::EnterGameToast");
  tour.picture("account-welcome");
  tour.choose("account.dlc");
  tour.expect("account", "dlc_soundtrack");

  tour.choose("account.restart");
  tour.expect("account", "init 0 again");
  tour.choose("account.login");
  tour.expect("account", "login 0");
}

void logOutInTheUserCenter(Tour& tour) {
  tour.choose("account.center");
  tour.services().awaitPage("user-center");
  tour.picture("account-user-center");
  tour.services().clickInPage("user-center", "#logout");
  tour.expect("account", "user center 0");
  tour.expect("account", "logged out 0");
}

void logInAutomaticallyAndOut(Tour& tour) {
  tour.restartGame();
  chooseFirst(tour, "account.auto");
  tour.expect("account", "login 0");
  logOutInTheUserCenter(tour);
  // The user center's logout forgot the account, so the launcher hands it in again.
  tour.restartGame(launcherSwitches(tour, kAdult));
  chooseFirst(tour, "account.login");
  tour.expect("account", "login 0");
  tour.choose("account.logout");
  tour.expect("account", "logged out by the game");
  tour.choose("account.login");
  tour.expect("account", "refused");
}

void tryRefusals(Tour& tour) {
  tour.choose("account.refusals");
  for (const char* refusal : {"init without app code 1", "init twice 3", "pay 1", "account name -1",
                              "user center 1", "dlc list 1"}) {
    tour.expect("account.refusal", refusal);
  }
  tour.picture("account-refusals");
}

/** A minor plays outside the play window until the notice comes. */
void playAsAMinor(Tour& tour) {
  tour.restartGame(launcherSwitches(tour, kMinor));
  chooseFirst(tour, "account.login");
  tour.expect("account", "login 0");
  tour.choose("account.play");
  tour.expect("account", "playing");
  tour.player().await("anti_addiction_notice");
}

void minorOutsideThePlayWindow(Tour& tour) {
  setClock(tour, chinaNoon());
  playAsAMinor(tour);
  tour.picture("account-play-time");
  // Enter answers the notice, as its button does.
  tour.player().press("Return");
  tour.expect("account", "logged out 0");
  tour.player().awaitGone("anti_addiction_notice");

  // The gamepad's A button answers it too.
  playAsAMinor(tour);
  tour.choose("account.gamepad");
  tour.expect("account", "pressing A");
  tour.expect("account", "logged out 0");
  tour.player().awaitGone("anti_addiction_notice");
  setClock(tour, 0);
}

/** Has the next grant answered with a captcha to solve, as the service does when it doubts. */
void askForCaptchaOnce(Tour& tour) {
  const Json captcha{
      {"success", 1}, {"challenge", "ch-tour"}, {"gt", "sandbox"}, {"new_captcha", true}};
  tour.services().script("/user/oauth2/v2/grant", {.body = Json{{"status", 1},
                                                                {"statusCode", 10010},
                                                                {"msg", "请完成人机验证"},
                                                                {"data", {{"captcha", captcha}}}}
                                                               .dump(),
                                                   .times = 1});
}

/** Starts a game with the core UI and asks for a login, whose grant meets a captcha. */
void meetACaptcha(Tour& tour, const char* page) {
  askForCaptchaOnce(tour);
  tour.restartGame(launcherSwitches(tour, kAdult));
  chooseFirst(tour, "account.core-ui");
  tour.expect("account", "core UI ready");
  tour.choose("account.login");
  tour.services().awaitPage(page);
}

/** A captcha that the grant meets is solved in the core UI and the grant sent again; a closed
 *  one fails its login once. */
void captchaThroughTheCoreUi(Tour& tour) {
  constexpr char kPage[] = "coreui-captcha";
  meetACaptcha(tour, kPage);
  tour.picture("account-captcha");
  tour.services().clickInPage(kPage, "#solve");
  tour.expect("account", "login 0");

  meetACaptcha(tour, kPage);
  tour.services().runInPage(kPage, "sandboxCaptcha.emit('Close')");
  tour.expect("account", "login 2 refused");
}

/** The game's terms: refused, read again and agreed to, they are not asked for after a restart. */
void consentAcrossARestart(Tour& tour) {
  constexpr char kTerms[] = ".gsk::zksdk::GameProtocolWidget";
  constexpr char kRefusal[] = ".gsk::zksdk::GameProtocolMessageBox";
  tour.restartGame();
  chooseFirst(tour, "account.consent-status");
  tour.expect("account.consent", "not given");
  tour.choose("account.consent");
  tour.expect("account.consent", "asked unless given");
  Player& player = tour.player();
  player.await(kTerms);
  tour.picture("account-consent");
  player.click(std::string(kTerms) + " > pushbuttonCancel");
  player.await(kRefusal);
  tour.picture("account-consent-refused");
  player.click(std::string(kRefusal) + " > pushbuttonOK");
  player.click(std::string(kTerms) + " > pushbuttonOK");
  player.awaitGone(kTerms);
  tour.choose("account.consent-status");
  tour.expect("account.consent", "given");

  tour.restartGame();
  chooseFirst(tour, "account.consent");
  tour.expect("account.consent", "asked unless given");
  tour.choose("account.consent-status");
  tour.expect("account.consent", "given");
  if (player.find(kTerms)) throw StepFailure("the terms were asked for again");
}

const Chapter kAccount(25, "account", [](Tour& tour) {
  logInFromTheLauncher(tour);
  logInAutomaticallyAndOut(tour);
  tryRefusals(tour);
  minorOutsideThePlayWindow(tour);
  captchaThroughTheCoreUi(tour);
  consentAcrossARestart(tour);
  tour.restartGame();
});

}  // namespace
}  // namespace gsk::sandbox
