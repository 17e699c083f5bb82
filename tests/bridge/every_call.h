#pragma once

#include "tests/bridge/bridge_fixture.h"

namespace gsk::test {

/** An export at work: what it puts on the wire, as "module/function data", what the library behind
 *  the bridge then sees, and what the game hears when that answers. */
struct CallCase {
  std::function<void(const Bridge*)> call;
  std::string wire;
  std::string served;
  std::string result;
};

#define DO(name, ...) [](const Bridge* bridge) { CALL(name)(__VA_ARGS__); }

// clang-format off
inline const CallCase kEveryCall[] = {
  {DO(GlasswingSetupGlobalConfig, "e", "g", "b"),
   R"(0/0 {"businessConfig":"b","env":"e","globalConfig":"g"})",
   "GlasswingSetupGlobalConfig(e|g|b)"},
  {DO(GlasswingInitSync), "0/1", "GlasswingInitSync()"},
  {DO(GlasswingInit, "e", "r"), R"(0/3 {"env":"e","region":"r"})", "GlasswingInit(e|r)"},
  {DO(GlasswingLoad, "a", "b", "c"), R"(0/4 {"type":"a","url_params":"c","user_data":"b"})",
   "GlasswingLoad(a|b|c)"},
  {DO(GlasswingClose), "0/5", "GlasswingClose()"},
  {DO(GlasswingPreload, "bad\xFF"), R"(0/6 {"type":"bad�"})", "GlasswingPreload(bad�)"},
  {DO(GlasswingSetLanguage, "中文"), R"(0/8 {"language":"中文"})", "GlasswingSetLanguage(中文)"},
  {DO(GlasswingSetRegion, nullptr), R"(0/9 {"region":""})", "GlasswingSetRegion()"},
  {DO(GlasswingSetServer, "s"), R"(0/10 {"server":"s"})", "GlasswingSetServer(s)"},
  {DO(GlasswingSetPlayerToken, "t"), R"(0/11 {"player_token":"t"})", "GlasswingSetPlayerToken(t)"},
  {DO(GlasswingSetUserDataPath, "p"), R"(0/12 {"path":"p"})", "GlasswingSetUserDataPath(p)"},
  {DO(MiniGlasswingLoad, "u", "s", onText<'a'>), R"(0/15 {"style_config":"s","url":"u"})",
   "MiniGlasswingLoad(u|s)", "a:MiniGlasswingLoad"},
  {DO(MiniGlasswingClose), "0/16", "MiniGlasswingClose()"},
  {DO(MiniGlasswingLoadWithExtraConfig, "u", "s", onText<'b'>, "x"),
   R"(0/22 {"extra_config":"x","style_config":"s","url":"u"})",
   "MiniGlasswingLoadWithExtraConfig(u|s|x)", "b:MiniGlasswingLoadWithExtraConfig"},
  {DO(BulletinSDK_OpenBulletin, "n", onText<'c'>, onText<'-'>), R"(0/23 {"type":"n"})",
   "BulletinSDK_OpenBulletin(n)", "c:BulletinSDK_OpenBulletin"},
  {DO(BulletinSDK_CloseBulletin), "0/24", "BulletinSDK_CloseBulletin()"},
  {DO(BulletinSDK_RegisterBulletinEventListener, onText<'d'>), "0/25",
   "BulletinSDK_RegisterBulletinEventListener()", "d:BulletinSDK_RegisterBulletinEventListener"},
  {DO(BulletinSDK_RequestPopupAndRedDot, "n"), R"(0/26 {"type":"n"})",
   "BulletinSDK_RequestPopupAndRedDot(n)"},
  {DO(BulletinSDK_ShowWebToast, 2, "hi"), R"(0/28 {"level":2,"msg":"hi"})",
   "BulletinSDK_ShowWebToast(2|hi)"},
  {DO(CustomServiceSDK_OpenCustomerService, "c"), R"(0/29 {"config":"c"})",
   "CustomServiceSDK_OpenCustomerService(c)"},
  {DO(CustomServiceSDK_RequestCustomerServiceUnreadMessageCount, "-3", onCode<'e'>),
   R"(0/30 {"roleId":"-3"})", "CustomServiceSDK_RequestCustomerServiceUnreadMessageCount(-3)",
   "e:-3"},
  {DO(CustomServiceSDK_RegisterCustomerServiceCallback, onCode<'f'>), "0/31",
   "CustomServiceSDK_RegisterCustomerServiceCallback()", "f:7"},
  {DO(WebPortalSDK_Open, "t", "p", onText<'g'>, onText<'-'>),
   R"(0/32 {"target":"t","urlParams":"p"})", "WebPortalSDK_Open(t|p)", "g:WebPortalSDK_Open"},
  {DO(WebPortalSDK_Close), "0/33", "WebPortalSDK_Close()"},
  {DO(WebPortalSDK_RegisterSchemeJumpListener, onText<'h'>), "0/34",
   "WebPortalSDK_RegisterSchemeJumpListener()", "h:WebPortalSDK_RegisterSchemeJumpListener"},
  {DO(WebPortalSDK_ShowWebToast, 1, "m"), R"(0/35 {"level":1,"msg":"m"})",
   "WebPortalSDK_ShowWebToast(1|m)"},
  {DO(Glasswing_OpenCaptca, "p", onPair<'i'>), R"(0/36 {"urlParams":"p"})",
   "Glasswing_OpenCaptca(p)", "i:web_captcha_result p"},
  {DO(GlasswingSetAudioConfig, "c"), R"(0/37 {"config":"c"})", "GlasswingSetAudioConfig(c)"},
  {DO(GlasswingSetExtraConfig, "j"), R"(0/38 {"json":"j"})", "GlasswingSetExtraConfig(j)"},

  {DO(N7CoreUISdkInitLibrary, reinterpret_cast<void*>(0x123456789)),
   R"(1/0 {"gameHandle":4886718345})", "N7CoreUISdkInitLibrary(4886718345)"},
  {DO(N7CoreUISdkUnInitLibrary), "1/1", "N7CoreUISdkUnInitLibrary()"},
  {DO(N7CoreUISdkSetLanguage, "l"), R"(1/2 {"language":"l"})", "N7CoreUISdkSetLanguage(l)"},
  {DO(N7CoreUISdkSetConfig, "c"), R"(1/3 {"config":"c"})", "N7CoreUISdkSetConfig(c)"},
  {DO(N7CoreUISdkSetUserDataPath, "p"), R"(1/4 {"path":"p"})", "N7CoreUISdkSetUserDataPath(p)"},
  {DO(N7CoreUISdkShowGameProtocol, "-2", onCode<'j'>), R"(1/5 {"type":"-2"})",
   "N7CoreUISdkShowGameProtocol(-2);N7CoreUISdkShowUserProtocol(-2)", "j:-2"},
  {DO(N7CoreUISdkShowCaptca, "p", onPair<'k'>), R"(1/6 {"urlParams":"p"})",
   "N7CoreUISdkShowCaptca(p)", "k:web_captcha_result p"},
  {DO(N7CoreUISdkShowUserProtocol, "4", onCode<'l'>), R"(1/7 {"urlParams":"4"})",
   "N7CoreUISdkShowUserProtocol(4)", "l:4"},
  {DO(N7CoreUISdkShowUserCenter, "3", onCode<'m'>), R"(1/8 {"urlParams":"3"})",
   "N7CoreUISdkShowUserCenter(3)", "m:3"},
  {DO(N7CoreUISdkSetInfo, "i"), R"(1/11 {"info":"i"})"},

  {DO(EventLogInitInstance, "a", "cn"), R"(2/0 {"app_id":"a","region_tag":"cn"})"},
  {DO(EventLogSetGlobalProperties, "a", "g"), R"(2/1 {"app_id":"a","global_properties":"g"})"},
  {DO(EventLogUnsetGlobalProperties, "a", "k"), R"(2/2 {"app_id":"a","property_keys":"k"})"},
  {DO(EventLogEvent, "a", nullptr, "p"), R"(2/3 {"app_id":"a","name":"","properties":"p"})"},
  {DO(EventLogEventV2, "n", "p"), R"(2/4 {"name":"n","properties":"p"})"},

  {DO(PaySDK_SetupGlobalConfig, "e", "g", "b"),
   R"(3/0 {"businessConfig":"b","env":"e","globalConfig":"g"})", "PaySDK_SetupGlobalConfig(e|g|b)"},
  {DO(PaySDK_InitSync), "3/1", "PaySDK_InitSync()"},
  {DO(PaySDK_SetLanguage, "l"), R"(3/2 {"language":"l"})", "PaySDK_SetLanguage(l)"},
  {DO(PaySDK_SetRegion, "r"), R"(3/3 {"region":"r"})", "PaySDK_SetRegion(r)"},
  {DO(PaySDK_SetServer, "s"), R"(3/4 {"server":"s"})", "PaySDK_SetServer(s)"},
  {DO(PaySDK_SetPlayerToken, "t"), R"(3/5 {"player_token":"t"})", "PaySDK_SetPlayerToken(t)"},
  {DO(PaySDK_SetUserDataPath, "p"), R"(3/6 {"path":"p"})", "PaySDK_SetUserDataPath(p)"},
  {DO(PaySDK_OpenCashRegister, "-1", "p", onCode<'n'>), R"(3/8 {"param":"p","productCode":"-1"})",
   "PaySDK_OpenCashRegister(-1|p)", "n:-1"},
  {DO(PaySDK_CloseCashRegister), "3/9", "PaySDK_CloseCashRegister()"},
  {DO(PaySDK_ExternalCashRegister, "null", "p", onText<'o'>),
   R"(3/10 {"param":"p","productCode":"null"})", "PaySDK_ExternalCashRegister(null|p)", "o:"},
};
// clang-format on

#undef DO

}  // namespace gsk::test
