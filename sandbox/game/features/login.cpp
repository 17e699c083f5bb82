#include "sandbox/game/features/launcher.h"
#include "sandbox/game/menu.h"

namespace sample {
namespace {

using namespace gsk::sandbox;

nlohmann::json loginRequest() {
  return {{"gameid", kGameId}, {"appkey", kAppKey}, {"zoneid", "7"}, {"cacheDir", kCacheDir}};
}

void logIn(bool automatically) {
  nlohmann::json request = loginRequest();
  request["merchantID"] = "42";
  request["autoLogin"] = automatically;
  requestFromLauncher(WICKET_OPEN_LOGIN, request);
  showResult("login", "try player, guarded, newcomer, unbound, closing or junior with demo1234");
}

void logInByQrCode() {
  nlohmann::json request = loginRequest();
  request["merchantid"] = "42";
  requestFromLauncher(WICKET_OPEN_QR_LOGIN, request);
  showResult("login", "scan at " + servicesAddress() + "/sandbox/login/phone");
}

const MenuPage kPage(60, "Login",
                     {{"login.window", "Open the login window", [] { logIn(false); }},
                      {"login.automatic", "Log in automatically", [] { logIn(true); }},
                      {"login.qr", "Log in by QR code", logInByQrCode}});

}  // namespace
}  // namespace sample
