#include <mutex>

#include "accountsdk/core/manage/anti_addiction.h"
#include "accountsdk/core/manage/sdk_event_log.h"
#include "accountsdk/core/manage/zksdk_assist.h"
#include "accountsdk/core/manage/zksdk_data.h"
#include "accountsdk/core/manage/zksdk_impl.h"
#include "common/base/guarded.h"
#include "common/base/library_start.h"
#include "common/base/text.h"
#include "common/qt/consent/game_protocol.h"
#include "gsk/zksdk.h"

using namespace gsk;
using namespace gsk::zksdk;

namespace {

QZksdkAssist& assist() {
  return QZksdkAssist::instance();
}

QZksdkData& data() {
  return QZksdkData::instance();
}

}  // namespace

bool ZkSdkSetUserDataPath(const char* path) {
  guarded([&] { data().setUserDataPath(textOf(path)); });
  return true;
}

void ZkSdkSetServerType(int serverType) {
  guarded([&] { data().setServerType(serverType); });
}

void ZkSdkSetExtraConfig(const char* json) {
  guarded([&] {
    if (json) data().setExtraConfig(json);
  });
}

void ZkSdkInitLibrary(void* gameWindow) {
  guarded([&] {
    static std::once_flag kept;
    std::call_once(kept, startInGame);
    assist().initLibrary(gameWindow);
  });
}

void ZkSdkUnInitLibrary() {
  guarded([] { assist(); });
}

int ZkSdkInit(const char* appCode, ZkSdkLogoutCallback onLogout,
              ZkSdkOverlayStatusCallback onOverlayStatus) {
  return guarded([&] { return assist().init(textOf(appCode), onLogout, onOverlayStatus); },
                 ZKSDK_INIT_ALREADY);
}

void ZkSdkUnInit() {
  guarded([] { assist().uninit(); });
}

int ZkSdkLogin(ZkSdkLoginCallback onLogin) {
  return guarded([&] { return assist().login(false, onLogin); }, ZKSDK_LOGIN_NOT_INITED);
}

int ZkSdkAutoLogin(ZkSdkLoginCallback onLogin) {
  return guarded([&] { return assist().login(true, onLogin); }, ZKSDK_LOGIN_NOT_INITED);
}

int ZkSdkGetAutoLoginAccount(char* buffer, int length) {
  return guarded([&] { return assist().getAutoLoginAccount(buffer, length); }, -1);
}

void ZkSdkLogOut() {
  guarded([] { assist().postToImpl([](QZkSdkImpl& impl) { impl.logout(LogoutType::ByGame); }); });
}

int ZkSdkPayByPayment(const char* productId, const char* requestData, ZkSdkPayCallback onPay) {
  return guarded(
      [&] { return assist().payByPayment(textOf(productId), textOf(requestData), onPay); }, 1);
}

void ZkSdkQueryPurchasedDLCList(ZkSdkDlcCallback onList, void* user) {
  guarded([&] {
    // Without a start, as when nobody is logged in.
    assist().postToImpl([=](QZkSdkImpl& impl) { impl.queryPurchasedDLCList(onList, user); },
                        [=] {
                          if (onList) onList(1, "", user);
                        });
  });
}

int ZkSdkShowAccountCenter(ZkSdkAccountCenterCallback onClose, void* user) {
  return guarded([&] { return assist().showAccountCenter(onClose, user); }, 1);
}

int ZkSdkOpenProfile(void*) {
  return ZkSdkShowAccountCenter(nullptr, nullptr);
}

void ZkSdkOpenCustomerServiceCenter() {
  guarded([] {
    assist().postToImpl([](QZkSdkImpl& impl) { impl.openCustomerService(); });
    SdkEventLog::instance().logEvent("c_service_start");
  });
}

void ZkSdkShowProtocolView() {
  guarded([] { assist().postToImpl([](QZkSdkImpl& impl) { impl.showProtocolView(); }); });
}

int ZkSdkGetProtocolStatus() {
  return guarded([] { return GameProtocol::instance().getProtocolStatus() ? 1 : 0; }, 0);
}

void ZkSdkStartCollect() {
  guarded([] { assist().postToPluginThread([] { AntiAddiction::instance().Resume(); }); });
}

void ZkSdkStopCollect() {
  guarded([] { assist().postToPluginThread([] { AntiAddiction::instance().Pause(); }); });
}
