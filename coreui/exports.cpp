#include <nlohmann/json.hpp>

#include <mutex>

#include "common/base/guarded.h"
#include "common/base/json.h"
#include "common/base/library_start.h"
#include "common/base/redact.h"
#include "common/base/text.h"
#include "common/qt/consent/game_protocol.h"
#include "coreui/manage/sdk_aata.h"
#include "coreui/manage/sdk_assist.h"
#include "coreui/manage/sdk_impl.h"
#include "gsk/core_ui.h"

using namespace gsk;
using namespace gsk::coreui;

namespace {

/** None unless the object has the member; one that is no text counts as empty. */
std::optional<std::string> givenText(const char* json, std::string_view name) {
  const auto object = parseJsonObject(textOf(json));
  if (!object || !object->contains(name)) return std::nullopt;
  return textMember(*object, name).value_or("");
}

/** The answer of a call that the library cannot serve. */
std::function<void()> refusal(N7CoreUIResultCallback callback) {
  return [callback] {
    if (callback) callback(N7COREUI_FAILED);
  };
}

std::function<void()> refusal(N7CoreUICaptchaCallback callback) {
  return [callback] {
    if (callback) callback("web_captcha_result", R"({"result":2})");
  };
}

template <class Callback>
void show(void (SdkImpl::*flow)(const std::string&, Callback), const char* text,
          Callback callback) {
  guarded([&] {
    SdkAssist::instance().post(
        [=, text = textOf(text)](SdkImpl& sdk) { (sdk.*flow)(text, callback); }, refusal(callback));
  });
}

}  // namespace

int N7CoreUISdkInitLibrary(void* gameWindow) {
  return guarded(
      [&] {
        static std::once_flag kept;
        std::call_once(kept, startInGame);
        return SdkAssist::instance().initLibrary(gameWindow);
      },
      -1);
}

void N7CoreUISdkUnInitLibrary() {}

bool N7CoreUISdkSetUserDataPath(const char* path) {
  guarded([&] { SdkAata::instance().set(&SdkValues::userDataPath, textOf(path)); });
  return true;
}

void N7CoreUISdkSetConfig(const char* json) {
  guarded([&] { SdkAata::instance().setConfig(parseProtocolConfig(textOf(json))); });
}

void N7CoreUISdkSetExtraConfig(const char* json) {
  guarded([&] {
    if (const auto path = givenText(json, "sdk_data_path")) {
      SdkAata::instance().set(&SdkValues::sdkDataPath, *path);
    }
  });
}

void N7CoreUISdkSetInfo(const char* json) {
  guarded([&] {
    if (const auto token = givenText(json, "token")) {
      rememberSecret(*token);
      SdkAata::instance().set(&SdkValues::token, *token);
    }
  });
}

bool N7CoreUISdkSetLanguage(const char* code) {
  guarded([&] { SdkAssist::instance().setLanguage(textOf(code)); });
  return true;
}

void N7CoreUISdkSetServerType(int serverType) {
  guarded([&] { SdkAata::instance().setServerType(serverType); });
}

int N7CoreUISdkGetProtocolStatus() {
  return guarded([] { return GameProtocol::instance().getProtocolStatus(); }, false);
}

void N7CoreUISdkShowProtocolView() {
  guarded([] { SdkAssist::instance().post(&SdkImpl::showProtocolView); });
}

void N7CoreUISdkShowGameProtocolView(N7CoreUIResultCallback onResult) {
  guarded([&] {
    SdkAssist::instance().post([=](SdkImpl& sdk) { sdk.showInternalGameProtocolView(onResult); },
                               refusal(onResult));
  });
}

void N7CoreUISdkShowGameProtocol(const char* type, N7CoreUIResultCallback onResult) {
  show(&SdkImpl::showGameProtocol, type, onResult);
}

void N7CoreUISdkShowUserProtocol(const char* url, N7CoreUIResultCallback onResult) {
  show(&SdkImpl::showUserProtocol, url, onResult);
}

void N7CoreUISdkShowUserCenter(const char* url, N7CoreUIResultCallback onResult) {
  show(&SdkImpl::showUserCenter, url, onResult);
}

void N7CoreUISdkShowCaptca(const char* json, N7CoreUICaptchaCallback onMessage) {
  show(&SdkImpl::showCaptcha, json, onMessage);
}
