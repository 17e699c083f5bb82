#include "coreui/manage/sdk_assist.h"

#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "coreui/manage/sdk_aata.h"
#include "coreui/manage/sdk_impl.h"
#include "coreui/manage/tranlate_language_assist.h"
#include "platform/os/module.h"
#include "platform/overlay/trellis.h"

namespace gsk::coreui {
namespace {

constexpr std::string_view kVersion = "2.22.2.1";

std::string knownLanguage(const std::string& code) {
  if (code.empty()) {
    LOG_WARN("language is empty");
  } else if (TranlateLanguageAssist::languageIndex(code, -1) < 0) {
    LOG_WARN("{}:language is unknow", code);
  } else {
    LOG_INFO("language:{} ", code);
    return code;
  }
  return "en-us";
}

}  // namespace

SdkAssist& SdkAssist::instance() {
  static Immortal<SdkAssist> assist;
  return *assist;
}

int SdkAssist::initLibrary(void* gameWindow) {
  const std::lock_guard lock(initMutex_);
  if (failed_) return trellis::kFailed;
  if (initDone_) return 0;

  if (!std::exchange(logOpened_, true)) {
    initlog();
    SdkAata::instance().ParseConfig();
  }
  const int status = init_Trellis(gameWindow, onUIThreadStartCallback, onUiExitCallback,
                                  onStatusCallback, onWindowResizeCallback);
  if (status == trellis::kFailed) {
    LOG_ERROR("the overlay could not start");
    return status;
  }
  initDone_ = true;
  if (status == trellis::kRunning) workAsynPluginThread_Trellis([this] { initOnUiThread(); });
  return status;
}

void SdkAssist::setLanguage(std::string code) {
  SdkAata& data = SdkAata::instance();
  if (!data.values().overseas()) code = "zh-cn";
  data.setLanguage(knownLanguage(code));
  post(&SdkImpl::applyLanguage);
}

void SdkAssist::post(std::function<void(SdkImpl&)> task, std::function<void()> refuse) {
  if (!initDone_) return;
  std::function<void()> guardedRefusal;
  if (refuse) guardedRefusal = [refuse = std::move(refuse)] { guarded(refuse); };
  workAsynPluginThreadOrRefuse_Trellis(
      [this, task = std::move(task)] {
        if (sdk_) guarded([&] { task(*sdk_); });
      },
      std::move(guardedRefusal));
}

void SdkAssist::initlog() {
  std::filesystem::path folder = SdkAata::instance().values().userDataPath;
  if (folder.empty()) folder = os::moduleFolder();
  log::toFile({.name = "n7core_ui_pc", .file = folder / "sdklogs" / "n7core_ui_pc.log"});
  LOG_VERSION("version:{}", kVersion);
}

void SdkAssist::initOnUiThread() {
  guarded([this] {
    if (!sdk_) sdk_ = new SdkImpl;
    sdk_->network().start();
  });
}

void SdkAssist::onUIThreadStartCallback() {
  LOG_INFO("UI ThreadStartCallback");
  instance().initOnUiThread();
}

void SdkAssist::onUiExitCallback() {
  LOG_INFO("SdkInitStatus:{}", 0);
  if (SdkImpl* sdk = instance().sdk_) sdk->network().stop();
}

void SdkAssist::onStatusCallback(int status) {
  LOG_INFO("enter onStatusCallback TrellisStatus:{}", status);
  if (status == trellis::kOverlayFailed) {
    LOG_ERROR("the overlay could not start: the library does nothing");
    instance().failed_ = true;
  }
  LOG_INFO("leave onStatusCallback TrellisStatus:{}", status);
}

void SdkAssist::onWindowResizeCallback(int, int, int width, int height) {
  if (SdkImpl* sdk = instance().sdk_) sdk->onWindowResize(width, height);
}

}  // namespace gsk::coreui
