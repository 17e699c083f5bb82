#include "bridge/library/process/send/pcoreui.h"

#include "bridge/library/process/recv/coreui.h"
#include "bridge/library/process/server/server_assist.h"
#include "common/base/text.h"
#include "platform/gamewindow/game_link.h"

namespace gsk::tendril {
namespace {

using namespace coreui;

// The one message of a captcha that ends its call.
constexpr char kCaptchaResult[] = "web_captcha_result";

// Codes of a page that do not end its call: news of the user center while it is open, and of a
// logout after its close.
constexpr int kLoggedOut = 2;
constexpr int kDeviceTokenUpdated = 3;

// The page window is one, and its close answers every call that it serves.
Answers answersOf(int code) {
  if (code == 0) return Answers::All;
  return code == kLoggedOut || code == kDeviceTokenUpdated ? Answers::None : Answers::Oldest;
}

// The answer of a page that could not be shown or was lost with its host.

void reportClosed(N7CoreUIResultCallback callback) {
  notify(callback, 0);
}

void reportClosed(N7CoreUICaptchaCallback callback) {
  notify(callback, kCaptchaResult, R"({"result":2})");
}

}  // namespace

N7ProcessCoreUi& N7ProcessCoreUi::instance() {
  static Immortal<N7ProcessCoreUi> sender;
  return *sender;
}

N7ProcessCoreUi::N7ProcessCoreUi() : CallSender(CallLog("N7ProcessCoreUi")) {}

void N7ProcessCoreUi::initLibrary(void* gameWindow) const {
  const ProcessConfig::Locked config;
  config->coreUiWindow = reinterpret_cast<intptr_t>(gameWindow);
  send(kInitLibrary, {config->coreUiWindow});
}

template <class Callback>
void N7ProcessCoreUi::show(const Call& call, const char* text, Callback callback,
                           PendingCalls<Callback>& page) {
  // In the host the page answers its caller directly: a reply would travel to the game.
  const bool handedOn = ICPServerAssist::instance().inHost()
                            ? N7CoreUi::instance().showHere(call, textOf(text), callback)
                            : page.handOn(callback, [&] { return send(call, {text}); });
  if (handedOn) return;
  logFailure(call, "send msg fail");
  reportClosed(callback);
}

void N7ProcessCoreUi::showPage(const Call& call, const char* text,
                               N7CoreUIResultCallback onResult) {
  show(call, text, onResult, *pageFor(call.reply));
}

void N7ProcessCoreUi::showCaptcha(const char* urlParams, N7CoreUICaptchaCallback onMessage) {
  show(kShowCaptcha, urlParams, onMessage, captchaCallback_);
}

PendingCalls<N7CoreUIResultCallback>* N7ProcessCoreUi::pageFor(int reply) {
  switch (reply) {
    case kGameProtocolReply:
      return &gameProtocolCallback_;
    case kUserProtocolReply:
      return &userProtocolCallback_;
    case kUserCenterReply:
      return &userCenterCallback_;
    default:
      return nullptr;
  }
}

void N7ProcessCoreUi::dispatchReply(const ProcessMessage& message) {
  const int reply = message.function();
  if (auto* page = pageFor(reply)) {
    const int code = message.code();
    for (const auto callback : page->answered(answersOf(code))) notify(callback, code);
  } else if (reply == kCaptchaReply) {
    const std::string msgType = message.text("msgType");
    const std::string msgData = message.text("msgData");
    // One captcha shows at a time, and its result ends every call that it serves. The page stays
    // up after its other messages, so the loss of the host must still end it.
    const auto answers = msgType == kCaptchaResult ? Answers::All : Answers::None;
    for (const auto callback : captchaCallback_.answered(answers)) {
      notify(callback, msgType.c_str(), msgData.c_str());
    }
  } else if (reply == kProtocolViewReply) {
    // The player refused the agreement.
    ICPServerAssist::instance().stop();
    GameWindow_RequestQuit();
  }
}

void N7ProcessCoreUi::onProcessExit(Abandon abandon) {
  // As where the window closes.
  for (auto* page : {&gameProtocolCallback_, &userProtocolCallback_, &userCenterCallback_}) {
    for (const auto callback : distinct(page->abandoned(abandon))) reportClosed(callback);
  }
  for (const auto callback : distinct(captchaCallback_.abandoned(abandon))) reportClosed(callback);
}

void N7ProcessCoreUi::InitProcessPlgin() const {
  const ProcessConfig::Locked config;
  replay(*config, {kUserDataPath, kConfig, kLanguage, kInfo});
  send(kInitLibrary, {config->coreUiWindow});
}

}  // namespace gsk::tendril
