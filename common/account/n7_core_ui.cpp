#include "common/account/n7_core_ui.h"

#include "common/base/log.h"
#include "platform/os/module.h"

namespace gsk {

const N7CoreUi& N7CoreUi::instance() {
  static const N7CoreUi entries;
  return entries;
}

N7CoreUi::N7CoreUi() {
  const auto tendril = os::Library::loadSibling("Tendril");
  if (!tendril) LOG_ERROR("load  N7CoreUi error:{}", tendril.error());
  showUserProtocol_ = tendril.find<ShowPage>("N7CoreUISdkShowUserProtocol");
  showUserCenter_ = tendril.find<ShowPage>("N7CoreUISdkShowUserCenter");
  showCaptca_ = tendril.find<ShowCaptcha>("N7CoreUISdkShowCaptca");
}

void N7CoreUi::showUserProtocol(const std::string& url, ResultCallback callback) const {
  if (!showUserProtocol_) return callback(0);
  showUserProtocol_(url.c_str(), callback);
}

void N7CoreUi::showUserCenter(const std::string& url, ResultCallback callback) const {
  if (!showUserCenter_) return callback(0);
  showUserCenter_(url.c_str(), callback);
}

void N7CoreUi::showCaptca(const std::string& parameters, MessageCallback callback) const {
  if (!showCaptca_) return callback("web_captcha_result", R"({"result":2})");
  showCaptca_(parameters.c_str(), callback);
}

}  // namespace gsk
