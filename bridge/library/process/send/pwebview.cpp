#include "bridge/library/process/send/pwebview.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace gsk::tendril {
namespace {

using namespace webview;

constexpr char kClosed[] = R"({"code":0})";
constexpr char kCannotOpen[] = R"({"code":1,"errorCode":1})";
constexpr char kNotStarted[] = R"({"code":1,"msg":"app not start"})";

// How the web library refuses a page, or the mini view, while an earlier one is open.
constexpr int kAlreadyOpen = 1;
constexpr char kMiniViewTaken[] = "miniwebview is already opened.";
// The events of customer service that end an open: the others are news.
constexpr int kCustomerServiceClosed = 0;
constexpr int kCustomerServiceNotOpened = 4;

Answers answersOf(Reply reply, std::string_view text) {
  const std::optional<Json> result = parseJsonObject(text);
  if (!result || intMember(*result, "code") != 1) return Answers::Oldest;
  const bool refused = reply == kMiniLoadReply ? textMember(*result, "msg") == kMiniViewTaken
                                               : intMember(*result, "errorCode") == kAlreadyOpen;
  return refused ? Answers::Refused : Answers::Oldest;
}

Answers answersOf(Reply reply, int value) {
  if (reply != kCustomerServiceReply || value == kCustomerServiceClosed) return Answers::Oldest;
  return value == kCustomerServiceNotOpened ? Answers::Refused : Answers::None;
}

}  // namespace

N7PrecessWebView& N7PrecessWebView::instance() {
  static Immortal<N7PrecessWebView> sender;
  return *sender;
}

N7PrecessWebView::N7PrecessWebView() : CallSender(CallLog("N7PrecessWebView")) {}

void N7PrecessWebView::listen(Reply reply, GlasswingStringCallback callback) {
  textCallbacks_[reply].listen(callback);
}

void N7PrecessWebView::sendFor(GlasswingStringCallback callback, const Call& call,
                               Arguments arguments) {
  listen(Reply(call.reply), callback);
  send(call, arguments);
}

void N7PrecessWebView::sendFor(GlasswingIntCallback callback, const Call& call,
                               Arguments arguments) {
  numberCallback(call.reply).listen(callback);
  send(call, arguments);
}

PendingCalls<GlasswingIntCallback>& N7PrecessWebView::numberCallback(int reply) {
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

void N7PrecessWebView::requestUnreadCount(const char* roleId, GlasswingIntCallback onCount) {
  // Without a host the request is held, and its answer comes as to a listener.
  unreadCountCallback_.listen(onCount);
  unreadCountCallback_.handOn(onCount, [&] { return send(kRequestUnreadCount, {roleId}); });
}

void N7PrecessWebView::openCaptcha(const char* urlParams, N7CoreUICaptchaCallback onMessage) {
  // The kit's web library has no captcha, so every message goes to the latest callback.
  captchaCallback_.listen(onMessage);
  send(kOpenCaptcha, {urlParams});
}

void N7PrecessWebView::dispatchReply(const ProcessMessage& message) {
  const int reply = message.function();
  if (reply == kUnreadCountReply || reply == kCustomerServiceReply) {
    deliverNumber(Reply(reply), message.code());
  } else if (reply == kRedDotReply) {
    redDots_.answer(message.serial(), message.text("data"));
  } else if (reply == kCaptchaReply) {
    const std::string msgType = message.text("msgType");
    const std::string msgData = message.text("msgData");
    for (const auto callback : captchaCallback_.answered(Answers::None)) {
      notify(callback, msgType.c_str(), msgData.c_str());
    }
  } else if (reply >= 0 && std::cmp_less(reply, textCallbacks_.size())) {
    deliverText(Reply(reply), message.text("data"));
  }
}

void N7PrecessWebView::deliverNumber(Reply reply, int value) {
  if (reply == kUnreadCountReply) lastUnreadCount_ = value;
  for (const auto callback : numberCallback(reply).answered(answersOf(reply, value))) {
    notify(callback, value);
  }
}

void N7PrecessWebView::deliverText(Reply reply, std::string text) {
  // There is one mini view, whichever call opened it.
  if (reply == kMiniLoadExtraReply) textCallbacks_[kMiniLoadReply].answered(Answers::Oldest);
  for (const auto callback : textCallbacks_[reply].answered(answersOf(reply, text))) {
    postToGame(callback, text);
  }
}

void N7PrecessWebView::postToGame(GlasswingStringCallback callback, std::string text) {
  if (callback) tickQueue_.post([callback, text = std::move(text)] { callback(text.c_str()); });
}

void N7PrecessWebView::onProcessExit(Abandon abandon) {
  reportClosed(kBulletinCloseReply, abandon);
  reportClosed(kMiniLoadReply, abandon);
  for (const auto callback : customerServiceCallback_.abandoned(abandon)) notify(callback, 0);
  reportClosed(kPortalCloseReply, abandon);
  for (const auto callback : unreadCountCallback_.abandoned(abandon)) {
    notify(callback, lastUnreadCount_.load());
  }
  if (abandon == Abandon::Stopped) {
    for (auto& calls : textCallbacks_) calls.abandoned(abandon);
    captchaCallback_.abandoned(abandon);
  }
}

void N7PrecessWebView::reportClosed(Reply reply, Abandon abandon) {
  for (const auto callback : textCallbacks_[reply].abandoned(abandon)) {
    postToGame(callback, kClosed);
  }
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
