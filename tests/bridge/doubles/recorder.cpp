// Takes the place of Glasswing, N7CoreUI, the pay library and Trellis. It records each call as
// "Name(first|second)" and answers its callback before returning, unless the first text is "hold"
// (or, for a captcha, "error", which reports an error and holds). A callback of texts gets the
// call's name, a captcha its result with the first text.
//
// The bulletin, the portal, the mini view (which customer service also uses) and the cash register
// that a call holds are windows, as in the libraries: a close call answers the one that holds it,
// and a call while it is open is refused as they refuse it, except that the cash register closes
// the old one for the new.

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <utility>

#include "common/base/text.h"
#include "gsk/callbacks.h"
#include "platform/os/module.h"
#include "tests/bridge/doubles/record.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' own count, as their interface declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using Text = const char*;
using OnText = GlasswingStringCallback;
using OnCode = GlasswingIntCallback;
using OnPair = N7CoreUICaptchaCallback;

class Call {
 public:
  template <class... Arguments>
  explicit Call(const char* name, const Arguments&... arguments)
      : name_(name), texts_{fmt::to_string(arguments)...} {
    gsk::test::recordLine(name, fmt::format("{}({})", name, fmt::join(texts_, "|")));
  }

  void answer(OnText callback) const {
    if (!held()) callback(first() == "null" ? nullptr : name_);
  }
  void answer(OnCode callback) const {
    if (!held()) callback(static_cast<int>(gsk::parseInteger(first()).value_or(7)));
  }
  void answer(OnPair callback) const {
    // A captcha page that reports an error stays up until it is closed.
    if (first() == "error") return callback("web_captcha_error", "{}");
    // Otherwise it ends as the library's own page does, with its result.
    if (!held()) callback("web_captcha_result", first().c_str());
  }

  bool held() const { return first() == "hold"; }

 private:
  std::string first() const { return texts_.empty() ? "" : texts_[0]; }

  const char* name_;
  std::vector<std::string> texts_;
};

/** A window that a held call keeps open until it is closed. The host calls from one thread. */
template <class Callback>
class Window {
 public:
  bool open() const { return holder_.has_value(); }

  void hold(Callback callback) { holder_ = callback; }

  /** Closes it, and gives the call that held it `result`. */
  template <class Result>
  void close(Result result) {
    if (const auto holder = std::exchange(holder_, std::nullopt); holder && *holder) {
      (*holder)(result);
    }
  }

 private:
  std::optional<Callback> holder_;
};

/** Holds the window for a held call, or refuses the call while the window is open. */
template <class Callback, class Refusal>
void open(const Call& call, Window<Callback>& window, Callback done, Refusal refusal) {
  if (window.open()) return done(refusal);
  if (call.held()) return window.hold(done);
  call.answer(done);
}

constexpr int kCashRegisterClosed = -1;
constexpr int kNotOpened = 4;

Window<OnText> bulletin;
Window<OnText> portal;
Window<OnText> miniView;
Window<OnCode> customerService;
Window<OnCode> cashRegister;
OnCode customerServiceListener = nullptr;

void tellCustomerService(int event) {
  if (customerServiceListener) customerServiceListener(event);
}

/** What the process's allocations hold, without what a sanitizer lays around them. */
size_t heapBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 usage = ::mallinfo2();
  return usage.uordblks + usage.hblkhd;
#endif
}

template <class Function>
Function* tendril(const char* name) {
  return gsk::os::Library::loadSibling("Tendril").find<Function>(name);
}

}  // namespace

#define CALL(...) Call(__func__ __VA_OPT__(, ) __VA_ARGS__)

GSK_API void GlasswingInitSync() {
  CALL();
  tendril<bool(Text, Text)>("EventLogEventV2")("sdk_init_success", "{}");
}

// The empty type is how tests and benchmarks knock, and leaves no record. The type "heap" asks how
// many bytes the process's allocations hold.
GSK_API Text BulletinSDK_GetRedDotState(Text type) {
  if (std::string_view(type) == "heap") return ::strdup(std::to_string(heapBytes()).c_str());
  if (*type) CALL(type);
  return ::strdup(type);
}

GSK_API void GlasswingNativeStringFree(Text text) {
  if (*text) CALL(text);
  std::free(const_cast<char*>(text));
}

// As in the real library, the page is opened through the bridge.
GSK_API void N7CoreUISdkShowGameProtocol(Text type, OnCode done) {
  CALL(type);
  tendril<void(Text, OnCode)>("N7CoreUISdkShowUserProtocol")(type, done);
}

GSK_API int initProcess_Trellis(int64_t window, void (*onReady)(), void (*)(), void*, void*) {
  CALL(window);
  onReady();
  for (;;) ::pause();
}

// clang-format off
GSK_API void postMessage_Trellis(uint32_t id, int64_t w, int64_t l) { CALL(id, w, l); }

GSK_API void GlasswingSetupGlobalConfig(Text a, Text b, Text c) { CALL(a, b, c); }
GSK_API void GlasswingSetLanguage(Text a) { CALL(a); }
GSK_API void GlasswingSetRegion(Text a) { CALL(a); }
GSK_API void GlasswingSetServer(Text a) { CALL(a); }
GSK_API void GlasswingSetPlayerToken(Text a) { CALL(a); }
GSK_API bool GlasswingSetUserDataPath(Text a) { return CALL(a), *a != 0; }
GSK_API void GlasswingSetExtraConfig(Text a) { CALL(a); }
GSK_API void GlasswingSetAudioConfig(Text a) { CALL(a); }
GSK_API void GlasswingInit(Text a, Text b) { CALL(a, b); }
GSK_API void GlasswingLoad(Text a, Text b, Text c) { CALL(a, b, c); }
GSK_API void GlasswingClose() { CALL(); }
GSK_API void GlasswingPreload(Text a) { CALL(a); }
GSK_API void GlasswingSetExtraInfoCallback(OnText done) { CALL().answer(done); }
GSK_API void Glasswing_OpenCaptca(Text a, OnPair done) { CALL(a).answer(done); }
GSK_API void MiniGlasswingLoad(Text a, Text b, OnText done) {
  constexpr char kTaken[] = R"({"code":1,"msg":"miniwebview is already opened."})";
  const Call call = CALL(a, b);
  if (customerService.open()) return done(kTaken);
  open(call, miniView, done, kTaken);
}
GSK_API void MiniGlasswingLoadWithExtraConfig(Text a, Text b, OnText done, Text c) {
  CALL(a, b, c).answer(done);
}
GSK_API void MiniGlasswingClose() {
  CALL();
  miniView.close(R"({"code":0})");
  if (customerService.open()) customerService.close(0);
}
GSK_API void MiniGlasswing_SetHtmlFromNative(Text a, Text b, OnText done) {
  CALL(a, b).answer(done);
}
GSK_API void BulletinSDK_OpenBulletin(Text a, OnText done) {
  open(CALL(a), bulletin, done, R"({"code":1,"errorCode":1,"msg":"Bulletin is already opened."})");
}
GSK_API void BulletinSDK_CloseBulletin() { CALL(), bulletin.close(R"({"code":0})"); }
GSK_API void BulletinSDK_RegisterBulletinEventListener(OnText done) { CALL().answer(done); }
GSK_API void BulletinSDK_RequestPopupAndRedDot(Text a) { CALL(a); }
GSK_API void BulletinSDK_ShowWebToast(int level, Text a) { CALL(level, a); }
GSK_API void CustomServiceSDK_OpenCustomerService(Text a) {
  const Call call = CALL(a);
  if (!call.held()) return;
  if (customerService.open() || miniView.open()) return tellCustomerService(kNotOpened);
  // The listener that is registered when it closes hears of it.
  customerService.hold(tellCustomerService);
}
GSK_API void CustomServiceSDK_RegisterCustomerServiceCallback(OnCode done) {
  customerServiceListener = done;
  CALL().answer(done);
}
GSK_API void CustomServiceSDK_RequestCustomerServiceUnreadMessageCount(Text a, OnCode done) {
  CALL(a).answer(done);
}
GSK_API void WebPortalSDK_Open(Text a, Text b, OnText done) {
  open(CALL(a, b), portal, done, R"({"code":1,"errorCode":1,"msg":"WebPortal is already opened."})");
}
GSK_API void WebPortalSDK_Close() { CALL(), portal.close(R"({"code":0})"); }
GSK_API void WebPortalSDK_RegisterSchemeJumpListener(OnText done) { CALL().answer(done); }
GSK_API void WebPortalSDK_ShowWebToast(int level, Text a) { CALL(level, a); }

GSK_API int N7CoreUISdkInitLibrary(void* window) { return CALL(intptr_t(window)), 2; }
GSK_API void N7CoreUISdkUnInitLibrary() { CALL(); }
GSK_API bool N7CoreUISdkSetLanguage(Text a) { return CALL(a), true; }
GSK_API void N7CoreUISdkSetConfig(Text a) { CALL(a); }
GSK_API void N7CoreUISdkSetInfo(Text a) { CALL(a); }
GSK_API bool N7CoreUISdkSetUserDataPath(Text a) { return CALL(a), true; }
GSK_API void N7CoreUISdkShowCaptca(Text a, OnPair done) { CALL(a).answer(done); }
GSK_API void N7CoreUISdkShowUserProtocol(Text a, OnCode done) { CALL(a).answer(done); }
GSK_API void N7CoreUISdkShowUserCenter(Text a, OnCode done) { CALL(a).answer(done); }
GSK_API void N7CoreUISdkShowProtocolView() { CALL(); }
GSK_API int N7CoreUISdkGetProtocolStatus() { return 0; }

GSK_API void PaySDK_SetupGlobalConfig(Text a, Text b, Text c) { CALL(a, b, c); }
GSK_API void PaySDK_InitSync() { CALL(); }
GSK_API void PaySDK_SetLanguage(Text a) { CALL(a); }
GSK_API void PaySDK_SetRegion(Text a) { CALL(a); }
GSK_API void PaySDK_SetServer(Text a) { CALL(a); }
GSK_API void PaySDK_SetPlayerToken(Text a) { CALL(a); }
GSK_API void PaySDK_SetUserDataPath(Text a) { CALL(a); }
GSK_API void PaySDK_OpenCashRegister(Text a, Text b, OnCode done) {
  cashRegister.close(kCashRegisterClosed);
  open(CALL(a, b), cashRegister, done, kCashRegisterClosed);
}
GSK_API void PaySDK_CloseCashRegister() { CALL(), cashRegister.close(kCashRegisterClosed); }
GSK_API void PaySDK_ExternalCashRegister(Text a, Text b, OnText done) { CALL(a, b).answer(done); }
// clang-format on
