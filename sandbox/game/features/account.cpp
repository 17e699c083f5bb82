// The Ostrane account through libzksdk: login, the DLC list, logouts and the play time of minors.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "gsk/tendril.h"
#include "gsk/zksdk.h"
#include "sandbox/game/features/bridge.h"
#include "sandbox/game/menu.h"
#include "sandbox/gamepad/virtual_gamepad.h"

namespace sample {
namespace {

constexpr char kAppCode[] = "starsea";

bool loggedOut = false;

void onLogout(int code) {
  loggedOut = true;
  showResult("account", "logged out " + std::to_string(code) +
                            (code == ZKSDK_LOGOUT_SILENT ? " (play time is over)" : ""));
}

void onLogin(int code, const char* uid, const char* grantCode) {
  showResult("account", code == ZKSDK_LOGIN_OK
                            ? "login 0 uid " + std::string(uid) + ", grant " + grantCode
                            : "login " + std::to_string(code) + " refused, see zksdk_pc.log");
}

void initAccount() {
  const int result = KIT(zksdk, ZkSdkInit)(kAppCode, onLogout, nullptr);
  showResult("account", "init " + std::to_string(result));
}

/** The first choice of the page starts the library, as a game does at its start. */
void whenStarted(void (*step)()) {
  static bool started = false;
  if (!started) {
    started = true;
    KIT(zksdk, ZkSdkSetUserDataPath)(userDataPath().c_str());
    KIT(zksdk, ZkSdkInitLibrary)(reinterpret_cast<void*>(gameWindow()));
    initAccount();
  }
  step();
}

void logIn() {
  const int result = KIT(zksdk, ZkSdkLogin)(onLogin);
  if (result != ZKSDK_LOGIN_POSTED)
    showResult("account", "login not asked: " + std::to_string(result));
}

void logInAutomatically() {
  const int result = KIT(zksdk, ZkSdkAutoLogin)(onLogin);
  if (result != ZKSDK_LOGIN_POSTED)
    showResult("account", "login not asked: " + std::to_string(result));
}

void readDlcs() {
  KIT(zksdk, ZkSdkQueryPurchasedDLCList)
  ([](int code, const char* json,
      void*) { showResult("account", "dlc " + std::to_string(code) + " " + json); },
   nullptr);
}

void logOut() {
  KIT(zksdk, ZkSdkLogOut)();
  showResult("account", "logged out by the game");
}

void restart() {
  KIT(zksdk, ZkSdkUnInit)();
  // The library ends on its own thread; the next start is accepted once it has.
  everyFrame([done = std::make_shared<bool>(false)] {
    if (!*done && KIT(zksdk, ZkSdkInit)(kAppCode, onLogout, nullptr) == ZKSDK_INIT_STARTED) {
      *done = true;
      showResult("account", "init 0 again");
    }
  });
}

// What is refused while nobody is logged in: each answers once, at once or by its callback.
void tryRefusals() {
  char account[32];
  showResult("account.refusal", "init without app code " +
                                    std::to_string(KIT(zksdk, ZkSdkInit)("", onLogout, nullptr)));
  showResult("account.refusal",
             "init twice " + std::to_string(KIT(zksdk, ZkSdkInit)(kAppCode, onLogout, nullptr)));
  showResult("account.refusal",
             "pay " + std::to_string(KIT(zksdk, ZkSdkPayByPayment)("gems", "{}", [](int) {})));
  KIT(zksdk, ZkSdkShowAccountCenter)
  ([](int code, void*) { showResult("account.refusal", "user center " + std::to_string(code)); },
   nullptr);
  KIT(zksdk, ZkSdkQueryPurchasedDLCList)
  ([](int code, const char*,
      void*) { showResult("account.refusal", "dlc list " + std::to_string(code)); },
   nullptr);
  showResult("account.refusal",
             "account name " +
                 std::to_string(KIT(zksdk, ZkSdkGetAutoLoginAccount)(account, sizeof account)));
}

// The user center and the captcha are drawn by the core UI in the bridge's host.
void withCoreUi(std::function<void()> step) {
  static bool coreUiStarted = false;
  if (!std::exchange(coreUiStarted, true)) {
    KIT(Tendril, N7CoreUISdkInitLibrary)(reinterpret_cast<void*>(gameWindow()));
  }
  whenBridgeReady(std::move(step));
}

void startCoreUi() {
  withCoreUi([] { showResult("account", "core UI ready"); });
}

void openUserCenter() {
  withCoreUi([] {
    const int result = KIT(zksdk, ZkSdkShowAccountCenter)(
        [](int code, void*) { showResult("account", "user center " + std::to_string(code)); },
        nullptr);
    if (result != 0) showResult("account", "user center not opened: " + std::to_string(result));
  });
}

void startPlaying() {
  KIT(zksdk, ZkSdkStartCollect)();
  showResult("account", "playing");
}

void stopPlaying() {
  KIT(zksdk, ZkSdkStopCollect)();
  showResult("account", "paused");
}

void askForConsent() {
  KIT(zksdk, ZkSdkShowProtocolView)();
  showResult("account.consent", "asked unless given");
}

void readConsent() {
  // The library's tasks run in order: once this answers, the stored consent has been read.
  KIT(zksdk, ZkSdkQueryPurchasedDLCList)
  (
      [](int, const char*, void*) {
        showResult("account.consent",
                   KIT(zksdk, ZkSdkGetProtocolStatus)() == 1 ? "given" : "not given");
      },
      nullptr);
}

/** Plugs in a gamepad without hardware and presses its A button until the library's dialog on
 *  top answers with a logout. The library looks at the pad about once a frame, so each press and
 *  each release lasts a few. */
void pressGamepadA() {
  static std::unique_ptr<gsk::sandbox::VirtualGamepad> pad;
  if (!pad) {
    pad = std::make_unique<gsk::sandbox::VirtualGamepad>(gsk::sandbox::VirtualGamepad::kXboxVendor);
    // Unplugged while the library that watches it is still there.
    atQuit([] { pad.reset(); });
  }
  loggedOut = false;
  showResult("account", "pressing A");
  everyFrame([frame = std::make_shared<int>(0)] {
    if (*frame < 0 || !pad) return;
    if (loggedOut) {
      pad->set(SDL_CONTROLLER_BUTTON_A, false);
      *frame = -1;
      return;
    }
    constexpr int kFramesEach = 6;
    pad->set(SDL_CONTROLLER_BUTTON_A, (*frame)++ / kFramesEach % 2 == 1);
  });
}

MenuItem item(std::string id, std::string label, void (*step)()) {
  return {std::move(id), std::move(label), [step] { whenStarted(step); }};
}

const MenuPage kAccount(25, "Ostrane account",
                        {
                            item("account.login", "Log in", logIn),
                            item("account.auto", "Log in automatically", logInAutomatically),
                            item("account.dlc", "Read the DLC list", readDlcs),
                            item("account.center", "Open the user center", openUserCenter),
                            item("account.core-ui", "Start the core UI", startCoreUi),
                            item("account.logout", "Log out", logOut),
                            item("account.restart", "Uninit and init again", restart),
                            item("account.refusals", "Try what is refused", tryRefusals),
                            item("account.play", "Start playing", startPlaying),
                            item("account.pause", "Pause the game", stopPlaying),
                            item("account.gamepad", "Press A on a gamepad", pressGamepadA),
                            item("account.consent", "Ask for the game's terms", askForConsent),
                            item("account.consent-status", "Check the terms", readConsent),
                        });

}  // namespace
}  // namespace sample
