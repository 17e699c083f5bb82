#include "accountsdk/core/manage/zksdk_assist.h"

#include <nlohmann/json.hpp>

#include <QUrl>

#include "accountsdk/core/manage/anti_addiction.h"
#include "accountsdk/core/manage/captcha_web_assist.h"
#include "accountsdk/core/manage/launcher_values.h"
#include "accountsdk/core/manage/message_assist.h"
#include "accountsdk/core/manage/sdk_event_log.h"
#include "accountsdk/core/manage/zksdk_data.h"
#include "accountsdk/core/manage/zksdk_impl.h"
#include "accountsdk/core/net/net_work_assist.h"
#include "accountsdk/core/widgets/grid_image_widget.h"
#include "accountsdk/windows/login_assist.h"
#include "accountsdk/windows/payment_dialog_asisst.h"
#include "common/account/device_identity.h"
#include "common/account/mmkv_util.h"
#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/qt/gamepad/gamepad_assist.h"
#include "common/qt/net/event_request.h"
#include "platform/os/module.h"

namespace gsk::zksdk {
namespace {

constexpr int kDeviceTypePc = 2;
/** The login method of ZkSdkAutoLogin, as telemetry names it. */
constexpr int kForcedAutoLogin = 6;

/** On the game thread. */
void answerLogin(ZkSdkLoginCallback callback, int code) {
  if (callback) callback(code, "", "");
}

std::string decimal(int value) {
  return std::to_string(value);
}

QString encoded(const std::string& text) {
  return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
}

/** What the requests take from the rest of the library. */
NetContext netContext() {
  NetContext context;
  context.serverType = [] { return QZksdkData::instance().getServerType(); };
  context.showCaptcha = [](const BasicCaptcha& captcha, CaptchaCallback callback) {
    CaptchaWebAssist::instance().showCaptcha(captcha, std::move(callback));
  };
  context.requestStarted = [](NetworkEventId id, bool verified) {
    SdkEventLog::instance().logRequestStart(id, verified);
  };
  context.requestEnded = [](NetworkEventId id, const BasicStatus& envelope) {
    SdkEventLog::instance().logRequestEnd(id, envelope);
  };
  return context;
}

}  // namespace

QZksdkAssist& QZksdkAssist::instance() {
  static Immortal<QZksdkAssist> assist;
  return *assist;
}

void QZksdkAssist::initLibrary(void* hostParam) {
  {
    const std::lock_guard lock(initMutex_);
    if (libraryStarted_) return;
    libraryStarted_ = true;
  }
  initlog();
  QZksdkData& data = QZksdkData::instance();
  data.ParseConfig();
  data.setHostParam(hostParam);
  N7Eventlog::Init();
  readLauncherCommandLine();
  init_Trellis(hostParam, nullptr, onUiExitCallback, onStatusCallback, onWindowResizeCallback);
  postToPluginThread([this] { setupObjects(false); });
}

void QZksdkAssist::initlog() {
  std::filesystem::path folder = QZksdkData::instance().getUserDataPath();
  if (folder.empty()) folder = os::moduleFolder();
  // A folder that cannot be written leaves the library without a log, and working.
  if (!log::toFile({.name = "zksdk_pc",
                    .file = folder / "sdklogs" / "zksdk_pc.log",
                    .level = log::Level::Debug})) {
    log::toConsole("zksdk_pc");
  }
  LOG_VERSION("zk version:{}", kVersion);
}

int QZksdkAssist::init(const std::string& appCode, ZkSdkLogoutCallback onLogout,
                       ZkSdkOverlayStatusCallback onOverlayStatus) {
  SdkEventLog& events = SdkEventLog::instance();
  events.init();
  const auto logStart = [&](int code) {
    events.logEvent("zk_c_init_start", {{"zk_c_code", decimal(code)}});
  };
  if (appCode.empty()) {
    logStart(ZKSDK_INIT_NO_APP_CODE);
    LOG_ERROR("appCode is null ");
    return ZKSDK_INIT_NO_APP_CODE;
  }
  if (!beginStart(appCode)) {
    logStart(ZKSDK_INIT_ALREADY);
    LOG_WARN("is inited ");
    return ZKSDK_INIT_ALREADY;
  }
  events.setGlobalProperties({{"app_id", appCode}});
  overlayStatusCallback_ = onOverlayStatus;
  logoutCallback_ = onLogout;
  QZksdkData& data = QZksdkData::instance();
  const int overlay = init_Trellis(data.getHostParam(), onUIThreadStartCallback, onUiExitCallback,
                                   onStatusCallback, onWindowResizeCallback);
  if (overlay == trellis::kFailed) {
    // Nothing would serve a login: it is refused at the call, as before any start.
    data.setSdkInitStatus(InitStatus::NoOverlay);
    logStart(ZKSDK_INIT_FAILED);
    LOG_ERROR("the overlay could not start");
    return ZKSDK_INIT_FAILED;
  }
  logStart(ZKSDK_INIT_STARTED);
  if (overlay == trellis::kRunning) postToPluginThread([this] { setupObjects(true); });
  return ZKSDK_INIT_STARTED;
}

bool QZksdkAssist::beginStart(const std::string& appCode) {
  const std::lock_guard lock(startMutex_);
  QZksdkData& data = QZksdkData::instance();
  const InitStatus status = data.getSdkInitStatus();
  const bool ending = !endsAsked_.empty() && endsAsked_.back() == start_;
  if (!ending && (status == InitStatus::Starting || status == InitStatus::Ready)) return false;
  ++start_;
  data.setSdkInitStatus(InitStatus::Starting);
  data.setAppCode(appCode);
  return true;
}

void QZksdkAssist::uninit() {
  {
    const std::lock_guard lock(startMutex_);
    endsAsked_.push_back(start_);
  }
  // The end runs later on the plugin thread, or at once when this is it.
  exit_Trellis();
}

void QZksdkAssist::forgetEndedStart() {
  const std::lock_guard lock(startMutex_);
  // The overlay may also end on another library's request; that ends the present start.
  uint64_t ended = start_;
  if (!endsAsked_.empty()) {
    ended = endsAsked_.front();
    endsAsked_.pop_front();
  }
  QZksdkData& data = QZksdkData::instance();
  if (ended == start_) {
    data.reset();
  } else {
    // The start asked for since goes on once this end is over: its set-up is queued behind it.
    data.resetForNextStart();
  }
}

void QZksdkAssist::setupObjects(bool fetchConfig) {
  if (!impl_) impl_ = new QZkSdkImpl;
  if (!gamepadStarted_) {
    gamepadStarted_ = true;
    auto* gamepads = new GamePadAssist(impl_);
    QObject::connect(gamepads, &GamePadAssist::gamepadChanged, impl_,
                     [](bool pressed, GamepadButton button, GamepadFamily) {
                       if (button == GamepadButton::A || button == GamepadButton::B) {
                         MessageAssist::instance().handleGamepadButton(
                             pressed, button == GamepadButton::A ? MessageAssist::kConfirm
                                                                 : MessageAssist::kBack);
                       }
                     });
    gamepads->handleInitController();
  }
  LoginAssist::instance().init();
  if (!NetWorkAssist::instance().hasImpl()) NetWorkAssist::instance().createImpl(netContext());
  impl_->setOverlayStatusCallback(overlayStatusCallback_);
  impl_->setLogoutCallback(logoutCallback_);
  if (!fetchConfig) return;

  // After an exit the stores were closed; they open again where the paths now say.
  impl_->openStores();
  impl_->requestAppConfig();
  SdkEventLog::instance().logEvent(
      "zk_c_config_start",
      {{"data_source", "client"}, {"request_type", 1}, {"is_man_machine_verify", false}});
}

void QZksdkAssist::onUIThreadStartCallback() {
  // The overlay calls every library's ready callback when any of them starts it again; only a
  // start that ZkSdkInit asked for fetches the configuration.
  guarded([] {
    instance().setupObjects(QZksdkData::instance().getSdkInitStatus() == InitStatus::Starting);
  });
}

void QZksdkAssist::onUiExitCallback() {
  guarded([] {
    QZksdkAssist& assist = instance();
    QZksdkData& data = QZksdkData::instance();
    AntiAddiction::instance().Stop();
    LoginAssist::instance().release();
    if (data.getPayStatus() == kPaymentRunning && assist.impl_)
      assist.impl_->payEnd(ZKSDK_NOT_PAID);
    MmkvUtil::instance().closeAll();
    assist.forgetEndedStart();
    // Nothing of the ended session may answer a later one.
    data.setLoginStatus(LoginStatus::LoggedOut);
    data.setPayStatus(kNoPayment);
    // A login that waited for the ended start hears that it will not come.
    if (assist.impl_) {
      assist.impl_->runPendingLogins();
      assist.impl_->endDlcQueries();
    }
    NetWorkAssist::instance().destroyImpl();
    NineGridPainter::clearSources();
  });
}

void QZksdkAssist::onStatusCallback(int status) {
  LOG_INFO("enter onStatusCallback TrellisStatus:{}", status);
  if (status == trellis::kOverlayFailed) {
    // What was posted is answered by the overlay's refusals; what comes from now on is refused at
    // the call, as before any start.
    LOG_ERROR("the overlay could not start: the library does nothing");
    QZksdkData::instance().setSdkInitStatus(InitStatus::NoOverlay);
  }
  if (QZkSdkImpl* impl = instance().impl_) {
    if (status == trellis::kFrameShown) impl->onOverlayStatus(true);
    if (status == trellis::kFrameHidden) impl->onOverlayStatus(false);
  }
  LOG_INFO("leave onStatusCallback TrellisStatus:{}", status);
}

void QZksdkAssist::onWindowResizeCallback(int, int, int width, int height) {
  if (QZkSdkImpl* impl = instance().impl_) impl->onWindowResize(width, height);
}

int QZksdkAssist::login(bool automatic, ZkSdkLoginCallback callback) {
  SdkEventLog& events = SdkEventLog::instance();
  if (automatic) events.logEvent("c_ForceAutoLogin_start");
  const QZksdkData& data = QZksdkData::instance();
  int result = ZKSDK_LOGIN_POSTED;
  if (!serves(data.getSdkInitStatus())) {
    LOG_WARN("no init ");
    result = ZKSDK_LOGIN_NOT_INITED;
  } else if (data.getLoginStatus() == LoginStatus::LoggingIn) {
    LOG_WARN("logging in");
    result = ZKSDK_LOGIN_IN_PROGRESS;
  } else {
    postToImpl([=](QZkSdkImpl& impl) { impl.login(automatic, callback); },
               [callback] { answerLogin(callback, ZKSDK_LOGIN_FAILED); });
  }
  if (!automatic) {
    events.logEvent("zk_c_login_start",
                    {{"data_source", "client"}, {"zk_c_code", decimal(result)}});
  } else if (result != ZKSDK_LOGIN_POSTED) {
    events.logLoginEvent(
        kForcedAutoLogin, "c_ForceAutoLogin_end",
        {{"login_model", SdkEventLog::loginModel(data.getLoginMethod())}, {"c_code", result}});
  }
  return result;
}

int QZksdkAssist::getAutoLoginAccount(char* buffer, int length) {
  SdkEventLog& events = SdkEventLog::instance();
  if (length == 0) events.logEvent("c_getLastLoginAccount_start");
  // The stores belong to the plugin thread, which keeps a copy of the cached account.
  const QZksdkData& data = QZksdkData::instance();
  if (data.getSdkInitStatus() != InitStatus::Ready) {
    logLastLoginAccountEnd();
    return -1;
  }
  std::string account = data.cachedAccount();
  if (account.empty()) account = data.launcherValues().phone;
  if (account.empty()) {
    logLastLoginAccountEnd();
    return -1;
  }
  const int result = static_cast<int>(account.size()) + 1;
  if (buffer && length >= 1) {
    if (std::snprintf(buffer, static_cast<size_t>(length), "%s", account.c_str()) < 0)
      buffer[0] = 0;
    logLastLoginAccountEnd();
  }
  return result;
}

void QZksdkAssist::logLastLoginAccountEnd() {
  SdkEventLog::instance().logEvent("c_getLastLoginAccount_end",
                                   {{"ostrane_id", QZksdkData::instance().cachedAccountId()}});
}

int QZksdkAssist::payByPayment(const std::string& productId, const std::string& requestData,
                               ZkSdkPayCallback callback) {
  if (QZksdkData::instance().getLoginStatus() != LoginStatus::LoggedIn) return 1;
  postToPluginThread([=, this] { payTask(productId, requestData, callback); },
                     [callback] {
                       if (callback) callback(ZKSDK_NOT_PAID);
                     });
  SdkEventLog::instance().logEvent("c_pay_start",
                                   {{"product_id", productId}, {"request_data", requestData}});
  return 0;
}

void QZksdkAssist::payTask(const std::string& productId, const std::string& requestData,
                           ZkSdkPayCallback callback) {
  QZksdkData& data = QZksdkData::instance();
  if (data.getPayStatus() == kPaymentRunning) {
    LOG_INFO("Repeat payment request!");
    if (callback) callback(ZKSDK_NOT_PAID);
    SdkEventLog::instance().logEvent("c_pay_end",
                                     {{"product_id", productId}, {"c_code", ZKSDK_NOT_PAID}});
    return;
  }
  data.setPayStatus(kPaymentRunning);
  if (impl_) impl_->setPayCallback(callback);
  PaymentDialogAsisst::instance().startPayment(productId, requestData, [](int) {});
}

int QZksdkAssist::showAccountCenter(ZkSdkAccountCenterCallback callback, void* user) {
  int result = 0;
  if (QZksdkData::instance().getLoginStatus() == LoginStatus::LoggedIn) {
    postToPluginThread([=, this] { buildUserCenterUrl(callback, user); },
                       [=] {
                         if (callback) callback(1, user);
                       });
  } else {
    result = 1;
    if (callback) postToGameThread([=] { callback(1, user); });
  }
  SdkEventLog::instance().logEvent("zk_c_accountCenter_start",
                                   {{"data_source", "client"}, {"zk_c_code", decimal(result)}});
  return result;
}

void QZksdkAssist::buildUserCenterUrl(ZkSdkAccountCenterCallback callback, void* user) {
  const QZksdkData& data = QZksdkData::instance();
  DeviceIdentity& device = DeviceIdentity::instance();
  const std::string account = data.getUserBasicInfo().zkId.toStdString();
  const QString url = data.getAppConfig().userCenterUrl + "?zk_token=" + encoded(data.getToken()) +
                      "&appCode=" + encoded(data.appCode()) +
                      "&deviceToken=" + encoded(data.getExtraValue(account)) +
                      "&deviceModel=" + encoded(device.getDeviceModel()) +
                      "&deviceType=" + QString::number(kDeviceTypePc) +
                      "&deviceId=" + QString::fromStdString(device.getDeviceId());
  if (impl_) impl_->showUserCenter(url, callback, user);
}

void QZksdkAssist::postToImpl(std::function<void(QZkSdkImpl&)> task, std::function<void()> refuse) {
  // Without a start, or after one failed, nothing would serve it.
  if (refuse && !serves(QZksdkData::instance().getSdkInitStatus())) {
    return postToGameThread(std::move(refuse));
  }
  postToPluginThread(
      [this, task = std::move(task), refuse] {
        if (impl_) return task(*impl_);
        if (refuse) postToGameThread(refuse);
      },
      refuse);
}

void QZksdkAssist::postToPluginThread(std::function<void()> task, std::function<void()> refuse) {
  std::function<void()> guardedRefusal;
  if (refuse) guardedRefusal = [refuse = std::move(refuse)] { guarded(refuse); };
  workAsynPluginThreadOrRefuse_Trellis([task = std::move(task)] { guarded(task); },
                                       std::move(guardedRefusal));
}

void QZksdkAssist::postToGameThread(std::function<void()> task) {
  workAsynGameThread_Trellis([task = std::move(task)] { guarded(task); });
}

void QZksdkAssist::showFrameWindow(bool show) {
  showFrameWindow_Trellis(show);
}

void QZksdkAssist::stopRunMainWnd() {
  stopRunMainWnd_Trellis();
}

void QZksdkAssist::startRunMainWnd() {
  startRunMainWnd_Trellis();
}

void QZksdkAssist::addWidget(QWidget* widget, const char* styleSheet) {
  addWidget_Trellis(widget, styleSheet);
}

void QZksdkAssist::removeWidget(QWidget* widget, bool destroy) {
  removeWidget_Trellis(widget, destroy);
}

void QZksdkAssist::getGameWindowSize(int* height, int* width) {
  getGameWindowSize_Trellis(height, width);
}

trellis::Config QZksdkAssist::getTrellisConfig() {
  return getTrellisConfig_Trellis();
}

void QZksdkAssist::setTrellisConfig(const trellis::Config& config) {
  setTrellisConfig_Trellis(&config);
}

void QZksdkAssist::setLoginFlag(uint8_t value) {
  trellis::Config config = getTrellisConfig();
  config.second = value;
  setTrellisConfig(config);
}

void QZksdkAssist::onLoginResult(int code, const std::string& uid, const std::string& text) {
  if (impl_) impl_->postLoginResult(code, uid, text);
}

void QZksdkAssist::logout(int type) {
  if (impl_) impl_->logout(static_cast<LogoutType>(type));
}

void QZksdkAssist::paymentEnd(int code) {
  AntiAddiction::instance().CanShow(true);
  if (impl_) impl_->payEnd(code);
}

void QZksdkAssist::showAccountCenterEnd(int code) {
  if (impl_) impl_->showAccountCenterCallback(code);
}

void QZksdkAssist::showFullLoading(bool show) {
  if (impl_) impl_->showFullLoading(show);
}

void QZksdkAssist::showNetworkError(int requestId, int error, const BasicStatus& envelope,
                                    QWidget* parent) {
  if (impl_) impl_->showNetworkError(requestId, error, envelope, parent);
}

}  // namespace gsk::zksdk
