#include "coreui/manage/sdk_impl.h"

#include "common/account/mmkv_util.h"
#include "common/base/log.h"
#include "common/qt/account/account_web_view.h"
#include "common/qt/consent/game_protocol.h"
#include "common/qt/skin/skin_assist.h"
#include "coreui/manage/sdk_aata.h"
#include "coreui/widgets/core_ui_skin.h"
#include "platform/overlay/trellis.h"

namespace gsk::coreui {

SdkImpl::SdkImpl() {
  SkinAssist::instance().setSkin(coreUiSkin());
  int height = 0;
  int width = 0;
  getGameWindowSize_Trellis(&height, &width);
  onWindowResize(width, height);
  initSdk();
}

void SdkImpl::applyLanguage() {
  language_.setLanguageType(
      TranlateLanguageAssist::languageIndex(SdkAata::instance().values().language));
}

void SdkImpl::onWindowResize(int width, int height) {
  if (width != 0 || height != 0) SkinAssist::instance().fitGameWidth(width);
}

void SdkImpl::initSdk() {
  LOG_INFO("enter initSdk");
  LOG_INFO("init font");
  applyLanguage();
  LOG_INFO("init QWebEngine");
  setAccountWebDefaults();
  openMmkvStores();
  LOG_INFO("leave initSdk");
}

void SdkImpl::openMmkvStores() {
  const SdkValues values = SdkAata::instance().values();
  MmkvUtil& stores = MmkvUtil::instance();
  stores.init(values.userDataPath, values.sdkDataPath);
  if (values.sdkDataPath.empty()) return;

  LOG_INFO("init MmkvUtil");
  stores.moveOlderStore(kCoreUiConsentStore, values.dataStore());
  stores.moveOlderStore(values.overseas() ? kViradLoginCache : kLoginCache, values.dataStore());
  GameProtocol::instance().keepIn(kCoreUiConsentStore);
  GameProtocol::instance().loadStatus();
}

}  // namespace gsk::coreui
