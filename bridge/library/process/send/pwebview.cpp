#include "bridge/library/process/send/pwebview.h"

#include <utility>

namespace gsk::tendril {
namespace {

using namespace webview;

constexpr char kClosed[] = R"({"code":0})";
constexpr char kCannotOpen[] = R"({"code":1,"errorCode":1})";
constexpr char kNotStarted[] = R"({"code":1,"msg":"app not start"})";

}  // namespace

N7PrecessWebView& N7PrecessWebView::instance() {
  static Immortal<N7PrecessWebView> sender;
  return *sender;
}

N7PrecessWebView::N7PrecessWebView() : CallSender(CallLog("N7PrecessWebView")) {}

void N7PrecessWebView::listen(Reply reply, GlasswingStringCallback callback) {
  textCallbacks_[reply].set(callback);
}

void N7PrecessWebView::sendFor(GlasswingStringCallback callback, const Call& call,
                               Arguments arguments) {
  listen(Reply(call.reply), callback);
  send(call, arguments);
}

void N7PrecessWebView::sendFor(GlasswingIntCallback callback, const Call& call,
                               Arguments arguments) {
  numberCallback(call.reply).set(callback);
  send(call, arguments);
}

PendingCallback<GlasswingIntCallback>& N7PrecessWebView::numberCallback(int reply) {
  return reply == kUnreadCountReply ? unreadCountCallback_ : customerServiceCallback_;
}

bool N7PrecessWebView::openWindow(const Call& call, Arguments arguments,
                                  GlasswingStringCallback onResult, const char* failure) {
  const bool handedOn =
      textCallbacks_[call.reply].handOn(onResult, [&] { return send(call, arguments); });
  if (!handedOn) postToGame(onResult, failure);
  return handedOn;
}

void N7PrecessWebView::loadMiniView(const char* url, const char* styleConfig,
                                    GlasswingStringCallback onResult) {
  if (!openWindow(kMiniLoad, {url, styleConfig}, onResult, kNotStarted)) {
    logFailure(kMiniLoad, "send fail");
  }
}

void N7PrecessWebView::openBulletin(const char* type, GlasswingStringCallback onResult,
                                    GlasswingStringCallback onExtra) {
  listen(kBulletinExtraReply, onExtra);
  if (!openWindow(kOpenBulletin, {type}, onResult, kCannotOpen)) {
    logFailure(kOpenBulletin, "send fail");
  }
}

void N7PrecessWebView::openPortal(const char* target, const char* urlParams,
                                  GlasswingStringCallback onResult,
                                  GlasswingStringCallback onExtra) {
  listen(kPortalExtraReply, onExtra);
  openWindow(kOpenPortal, {target, urlParams}, onResult, kCannotOpen);
}

void N7PrecessWebView::openCustomerService(const char* config) {
  customerServiceCallback_.handOn(std::nullopt,
                                  [&] { return send(kOpenCustomerService, {config}); });
}

void N7PrecessWebView::openCaptcha(const char* urlParams, N7CoreUICaptchaCallback onMessage) {
  captchaCallback_.set(onMessage);
  send(kOpenCaptcha, {urlParams});
}

void N7PrecessWebView::dispatchReply(const ProcessMessage& message) {
  const int reply = message.function();
  if (reply == kUnreadCountReply || reply == kCustomerServiceReply) {
    const int value = message.code();
    notify(numberCallback(reply).answered(), value);
  } else if (reply == kRedDotReply) {
    redDots_.answer(message.serial(), message.text("data"));
  } else if (reply == kCaptchaReply) {
    notify(captchaCallback_.get(), message.text("msgType").c_str(),
           message.text("msgData").c_str());
  } else if (reply >= 0 && std::cmp_less(reply, textCallbacks_.size())) {
    deliverText(Reply(reply), message.text("data"));
  }
}

void N7PrecessWebView::deliverText(Reply reply, std::string text) {
  // There is one mini view, whichever call opened it.
  if (reply == kMiniLoadExtraReply) textCallbacks_[kMiniLoadReply].answered();
  postToGame(textCallbacks_[reply].answered(), std::move(text));
}

void N7PrecessWebView::postToGame(GlasswingStringCallback callback, std::string text) {
  if (callback) tickQueue_.post([callback, text = std::move(text)] { callback(text.c_str()); });
}

void N7PrecessWebView::onProcessExit() {
  reportClosed(kBulletinCloseReply);
  reportClosed(kMiniLoadReply);
  if (const auto callback = customerServiceCallback_.abandoned()) notify(*callback, 0);
  reportClosed(kPortalCloseReply);
}

void N7PrecessWebView::reportClosed(Reply reply) {
  if (const auto callback = textCallbacks_[reply].abandoned()) postToGame(*callback, kClosed);
}

void N7PrecessWebView::InitProcessPlgin() {
  log_.write(__func__, " initProcessPlgins");
  const ProcessConfig::Locked config;
  replay(*config, {kUserDataPath, kRegion, kLanguage, kServer, kPlayerToken});
  replay(*config, kSetup);
  send(kInitSync);
  send(kRegisterBulletinListener);
  send(kRegisterSchemeJumpListener);
  send(kRegisterCustomerServiceCallback);
}

}  // namespace gsk::tendril
