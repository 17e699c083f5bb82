#include "bridge/library/process/send/pwebview.h"
#include "common/base/guarded.h"
#include "gsk/tendril.h"

using namespace gsk;
using namespace gsk::tendril;
using namespace gsk::tendril::webview;

namespace {

N7PrecessWebView& sender() {
  return N7PrecessWebView::instance();
}

const char* copyForGame(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  char* copy = new char[text->size() + 1]();
  text->copy(copy, text->size());
  return copy;
}

}  // namespace

void GlasswingSetLanguage(const char* language) {
  guarded([&] { sender().set(kLanguage, language); });
}

void GlasswingSetRegion(const char* region) {
  guarded([&] { sender().set(kRegion, region); });
}

void GlasswingSetServer(const char* server) {
  guarded([&] { sender().set(kServer, server); });
}

void GlasswingSetPlayerToken(const char* playerToken) {
  guarded([&] { sender().set(kPlayerToken, playerToken); });
}

bool GlasswingSetUserDataPath(const char* path) {
  guarded([&] { sender().set(kUserDataPath, path); });
  return true;
}

void GlasswingSetupGlobalConfig(const char* env, const char* globalConfig,
                                const char* businessConfig) {
  guarded([&] { sender().setUp(kSetup, env, globalConfig, businessConfig); });
}

void GlasswingSetExtraConfig(const char* json) {
  guarded([&] { sender().send(kSetExtraConfig, {json}); });
}

void GlasswingInitSync() {
  guarded([] { sender().send(kInitSync); });
}

int GlasswingTickEvent() {
  guarded([] { sender().tickEvent(); });
  return 0;
}

void MiniGlasswingLoad(const char* url, const char* styleConfig, GlasswingStringCallback onResult) {
  guarded([&] { sender().loadMiniView(url, styleConfig, onResult); });
}

void MiniGlasswingClose() {
  guarded([] { sender().send(kMiniClose); });
}

void BulletinSDK_OpenBulletin(const char* type, GlasswingStringCallback onResult,
                              GlasswingStringCallback onExtra) {
  guarded([&] { sender().openBulletin(type, onResult, onExtra); });
}

void BulletinSDK_CloseBulletin() {
  guarded([] { sender().send(kCloseBulletin); });
}

void BulletinSDK_RegisterBulletinEventListener(GlasswingStringCallback listener) {
  guarded([&] { sender().sendFor(listener, kRegisterBulletinListener); });
}

void BulletinSDK_RequestPopupAndRedDot(const char* type) {
  guarded([&] { sender().send(kRequestPopupAndRedDot, {type}); });
}

const char* BulletinSDK_GetRedDotState(const char* type) {
  return guarded([&] { return copyForGame(sender().redDotState(type)); }, nullptr);
}

void GlasswingNativeStringFree(const char* text) {
  delete[] text;
}

void BulletinSDK_ShowWebToast(int level, const char* message) {
  guarded([&] { sender().send(kShowBulletinToast, {level, message}); });
}

void CustomServiceSDK_OpenCustomerService(const char* config) {
  guarded([&] { sender().openCustomerService(config); });
}

void CustomServiceSDK_RegisterCustomerServiceCallback(GlasswingIntCallback onEvent) {
  guarded([&] { sender().sendFor(onEvent, kRegisterCustomerServiceCallback); });
}

void CustomServiceSDK_RequestCustomerServiceUnreadMessageCount(const char* roleId,
                                                               GlasswingIntCallback onCount) {
  guarded([&] { sender().requestUnreadCount(roleId, onCount); });
}

void WebPortalSDK_Open(const char* target, const char* urlParams, GlasswingStringCallback onResult,
                       GlasswingStringCallback onExtra) {
  guarded([&] { sender().openPortal(target, urlParams, onResult, onExtra); });
}

void WebPortalSDK_Close() {
  guarded([] { sender().send(kClosePortal); });
}

void WebPortalSDK_RegisterSchemeJumpListener(GlasswingStringCallback listener) {
  guarded([&] { sender().sendFor(listener, kRegisterSchemeJumpListener); });
}

void WebPortalSDK_ShowWebToast(int level, const char* message) {
  guarded([&] { sender().send(kShowPortalToast, {level, message}); });
}

void GlasswingInit(const char* env, const char* region) {
  guarded([&] { sender().send(kInit, {env, region}); });
}

void GlasswingLoad(const char* type, const char* userData, const char* urlParams) {
  guarded([&] { sender().send(kLoad, {type, userData, urlParams}); });
}

void GlasswingClose() {
  guarded([] { sender().send(kClose); });
}

void GlasswingPreload(const char* type) {
  guarded([&] { sender().send(kPreload, {type}); });
}

void GlasswingSetAudioConfig(const char* config) {
  guarded([&] { sender().send(kSetAudioConfig, {config}); });
}

void GlasswingSetExtraInfoCallback(GlasswingStringCallback callback) {
  guarded([&] { sender().listen(kExtraInfoReply, callback); });
}

void MiniGlasswingLoadWithExtraConfig(const char* url, const char* styleConfig,
                                      GlasswingStringCallback onResult, const char* extraConfig) {
  LOG_INFO("MiniGlasswingLoadWithExtraConfig");
  guarded([&] {
    sender().sendFor(onResult, kMiniLoadWithExtraConfig, {url, styleConfig, extraConfig});
  });
}

void Glasswing_OpenCaptca(const char* urlParams, N7CoreUICaptchaCallback onMessage) {
  guarded([&] { sender().openCaptcha(urlParams, onMessage); });
}

// Names that games bind, and that do nothing.
// clang-format off
bool GlasswingCheckPreloadStatus() { return true; }
void MiniGlasswing_LoadFromNative(const char*, const char*, GlasswingStringCallback) {}
void MiniGlasswing_SetHtmlFromNative(const char*, const char*, GlasswingStringCallback) {}
void MiniGlasswing_BLockUrl(const char*) {}
void MiniGlasswing_UnBLockUrl(const char*) {}
void MiniGlasswing_RegisterBlockCallback(GlasswingStringCallback) {}
// clang-format on
