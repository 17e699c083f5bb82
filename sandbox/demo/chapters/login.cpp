#include <nlohmann/json.hpp>

#include "sandbox/demo/tour.h"
#include "sandbox/stage/launcher.h"

namespace gsk::sandbox {
namespace {

constexpr char kLoggedIn[] = R"("code":0)";
constexpr char kCancelled[] = R"("code":-2)";
constexpr char kPasswordLogin[] = "/api/kst/login";
constexpr char kBoxButton[] = "CMessageBox > btn_";

void answerBox(Tour& tour, int button) {
  tour.player().click(kBoxButton + std::to_string(button));
  tour.player().awaitGone("CMessageBox");
}

/** What a phone would read from the code on the screen must start so. */
void expectReadableCode(Tour& tour, const std::string& start) {
  const std::filesystem::path picture = tour.stage().root() / "code.png";
  tour.player().screenshot(picture);
  const std::string read = runProgram({"zbarimg", "--raw", "-q", picture.string()}).output;
  std::filesystem::remove(picture);
  if (!read.starts_with(start)) throw StepFailure("the QR code on the screen reads " + read);
}

void solveCaptcha(Tour& tour) {
  tour.player().await("MyCef");
  tour.services().clickInPage("captcha", "#solve");
}

void enterPassword(Player& player, const std::string& account) {
  player.type("editAccount", account);
  player.type("editPwd", "demo1234");
}

void logInByPassword(Tour& tour) {
  Player& player = tour.player();
  tour.choose("login.window");
  player.await("agm_ver2");
  tour.picture("login-phone");
  player.click("btn_to_zm");
  player.click("btn_zm_login");
  player.await("error_toast");
  tour.picture("login-toast");

  enterPassword(player, "unbound");
  player.click("btn_zm_login");
  player.await("CMessageBox");
  tour.picture("login-consent");
  answerBox(tour, 1);
  player.await("btn_bind_sj");
  player.awaitGone("error_toast");
  tour.picture("login-bind-phone");
  player.click("btn_bind_finished");

  enterPassword(player, "guarded");
  tour.picture("login-password");
  player.click("btn_zm_login");
  solveCaptcha(tour);
  player.await("CWelcomeDlg");
  tour.picture("login-welcome");
  tour.expect("launcher.519", kLoggedIn);
}

void registerByPhone(Tour& tour) {
  Player& player = tour.player();
  tour.choose("login.window");
  player.click("btn_change_user");
  player.click("btn_to_zm");
  player.click("btn_register");
  player.click("btn_phone_quhao");
  player.await("CCountryMenuDlg");
  tour.picture("login-countries");
  player.click("countrt_btn_2");
  player.type("editPhone", "51234567");
  player.click("check_set_argee2");
  player.click("btn_send_code");
  player.await("\"重新发送\"");
  player.type("editCode", tour.services().get("/sandbox/login/code?phone=51234567"));
  tour.picture("login-register");
  player.click("btn_sj_login");

  player.type("edt_rn_name", "Lin Xiao");
  player.type("edt_rn_id", "11010120000101001X");
  tour.picture("login-real-name");
  player.click("btn_rn_login");
  solveCaptcha(tour);
  answerBox(tour, 0);
  tour.expect("launcher.519", kLoggedIn);
}

void switchToQrCode(Tour& tour) {
  Player& player = tour.player();
  tour.choose("login.automatic");
  player.click("btn_switch_account");
  player.await("btn_cache_login");
  tour.picture("login-history");
  player.click("cache_arrow_expand_btn");
  player.hover("item_btn");
  tour.picture("login-cached-accounts");
  player.press("Escape");

  player.click("btn_change_user");
  player.click("btn_sj_back");
  player.click("btn_qr_tavelo");
  tour.picture("login-qr");
  expectReadableCode(tour, tour.services().http() + "/sandbox/login/phone?ticket=");
  tour.services().post("/sandbox/login/qr/expire");
  player.await("btn_fresh_off");
  tour.picture("login-qr-expired");
  tour.services().post("/sandbox/login/qr/combine");
  player.click("btn_fresh_off");
  player.await("page_indicator_layout > .QLabel");
  tour.picture("login-qr-combined");
  tour.services().post("/sandbox/login/qr/confirm?account=player");
  tour.expect("launcher.519", kLoggedIn);
}

/** Restarted, the game is logged in with the newest account, until the service forgets its key. */
void logInAutomatically(Tour& tour) {
  Player& player = tour.player();
  tour.restartGame();
  tour.choose("login.automatic");
  player.await("CWelcomeDlg");
  tour.picture("login-automatic");
  tour.expect("launcher.553", kLoggedIn);

  tour.services().post("/sandbox/login/expire");
  tour.choose("login.automatic");
  player.await("CMessageDlg");
  tour.picture("login-expired");
  player.click("CMessageDlg > btn_close");
  player.await("btn_cache_login");
  tour.picture("login-expired-history");
  player.click("history_close_btn");
  tour.expect("launcher.519", kCancelled);
}

void closeWhileWaiting(Tour& tour) {
  Player& player = tour.player();
  Services& services = tour.services();
  services.script(kPasswordLogin, {.action = Scripted::Action::Hold});
  const size_t before = services.requests(kPasswordLogin).size();
  tour.choose("login.window");
  player.click("btn_change_user");
  player.click("btn_to_zm");
  enterPassword(player, "player");
  player.click("check_set_argee1");
  player.click("btn_zm_login");
  await("the login", [&] { return services.requests(kPasswordLogin).size() > before; });
  tour.picture("login-waiting");
  tour.choose("launcher.close");
  tour.expect("launcher.519", kCancelled);
  services.release(kPasswordLogin);
}

void logInOnTheWeb(Tour& tour) {
  Services& services = tour.services();
  services.post("/sandbox/login-type", R"({"type":2})");
  // The launcher asks for the login type after each greeting.
  tour.restartGame();
  const int loads = services.pageLoads("web-login");
  tour.choose("login.window");
  services.awaitPage("web-login", loads + 1);
  tour.player().await("CLoginDlgmycef");
  tour.picture("login-web");
  services.clickInPage("web-login", "#login");
  tour.expect("launcher.519", kLoggedIn);
  services.post("/sandbox/login-type", R"({"type":1})");
  tour.restartGame();
}

/** No event that reached the collector holds a key that the login service handed out. */
void expectNoKeysInTelemetry(Tour& tour) {
  Services& services = tour.services();
  for (const SeenRequest& login : services.requests("/api/kst/.*")) {
    const Json reply = parseJson(login.reply).value_or(Json());
    const Json& account = reply.contains("data") ? reply["data"] : reply;
    if (!account.is_object() || !account.contains("access_key")) continue;
    const std::string key = account["access_key"];
    for (const SeenRequest& record : services.requests(kCollectorPath)) {
      if (record.body.find(key) != std::string::npos) {
        throw StepFailure("the collector was told the access key " + key);
      }
    }
  }
}

void logInByQrWindow(Tour& tour) {
  tour.choose("login.qr");
  tour.player().await("page_indicator_layout > .QLabel");
  tour.picture("login-qr-window");
  expectReadableCode(tour, tour.services().http() + "/sandbox/login/phone?ticket=");
  tour.services().post("/sandbox/login/qr/scan");
  tour.player().await("scanned_text");
  tour.picture("login-qr-scanned");
  tour.services().post("/sandbox/login/qr/confirm?account=player");
  tour.expect("launcher.552", kLoggedIn);
  tour.choose("login.qr");
  tour.expect("launcher.553", kLoggedIn);
}

const Chapter kLogin(60, "login", [](Tour& tour) {
  logInByPassword(tour);
  registerByPhone(tour);
  switchToQrCode(tour);
  logInByQrWindow(tour);
  logInAutomatically(tour);
  closeWhileWaiting(tour);
  logInOnTheWeb(tour);
  expectNoKeysInTelemetry(tour);
});

}  // namespace
}  // namespace gsk::sandbox
