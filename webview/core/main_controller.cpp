#include "webview/core/main_controller.h"

#include "common/base/external_link.h"
#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "common/qt/net/network_manager.h"
#include "platform/os/module.h"
#include "webview/core/event_log.h"
#include "webview/core/frame_wrapper.h"
#include "webview/core/language.h"
#include "webview/core/reddot/notification_wrapper.h"
#include "webview/core/sdk_env.h"
#include "webview/core/strict_json.h"
#include "webview/windows/page/page_window.h"

namespace gsk::glasswing {
namespace {

constexpr char kVersion[] = "1.30.2.0";

}  // namespace

MainController& MainController::instance() {
  static Immortal<MainController> controller;
  return *controller;
}

MainController::MainController()
    : callbacks_(config_),
      bulletin_(*this, config_, callbacks_),
      webPortal_(*this, config_, callbacks_),
      miniView_(*this, config_, callbacks_),
      payView_(*this, callbacks_),
      redDots_(config_, callbacks_, bulletin_.window()),
      fileServer_(os::moduleFolder() / "sdkresources" / "font") {}

void MainController::InitSync() {
  std::call_once(started_, [this] {
    const Start start = Initialize();
    InitEventLog();
    if (start == Start::NoOverlay) {
      EventLogAssist::bulletin().logEvent(
          "sdk_init_failed", {{"error_code", -1}, {"error_message", "trellis init failed"}});
    }
    redDots_.SubscribeBulletin([](const char* push) {
      guarded([push] { instance().redDots_.SubscribeCallBack(push ? push : ""); });
    });
    redDots_.PreRequest();
    bulletin_.PreloadBulletin();
    webPortal_.PreloadWebPortal();
    EventLogAssist::bulletin().logEvent("sdk_init_success");
    EventLogAssist::webPortal().logEvent("sdk_init_success");
  });
}

MainController::Start MainController::Initialize() {
  InitLogger();
  const GameSettings settings = config_.settings();
  if (settings.region.empty()) {
    LOG_ERROR("Must set region before init.");
    return Start::NoRegion;
  }
  config_.LoadAll();
  redDots_.setBulletinTypes(config_.CollectTargetTypes());
  if (settings.language.empty()) config_.SetLanguage(settings.region == "cn" ? "zh-cn" : "en-us");

  const bool overlay = startOverlay();
  // The start's first version query would otherwise wait for them ahead of the preloads. They are
  // made into Qt's certificates on Qt's pool, which made on the game thread would make that thread
  // one of Qt's.
  if (overlay) {
    NetworkManager::startReadingTrust();
    FrameWrapper::workAsynPluginThread_Trellis(NetworkManager::prepareTrust);
  }
  if (const int error = NotificationWrapper::instance().NotificationInit(settings.region)) {
    LOG_ERROR("NotificationInit failed: {}, region: {}", error, settings.region);
  }
  startFileServer();
  return overlay ? Start::Complete : Start::NoOverlay;
}

void MainController::InitLogger() {
  const std::lock_guard lock(logMutex_);
  std::error_code error;
  const bool userFolder = std::filesystem::is_directory(userDataPath_, error);
  logFolder_ = (userFolder ? std::filesystem::path(userDataPath_) : os::moduleFolder()) / "sdklogs";
  log::toFile({
      .name = "glasswing",
      .file = logFolder_ / "ZkWebview.log",
      .pattern = "[%m-%d %H:%M:%S.%e] [%^%l%$] [%s] [%!] [line:%#] [process %P] [thread %t] %v",
      .bytesPerFile = 5 * 1024 * 1024,
      .rotatedFiles = 3,
      .lineEnd = "\r\n",
  });
}

void MainController::InitEventLog() {
  N7Eventlog::Init();
  const std::string region = config_.settings().region;
  EventLogAssist::miniView().Init(config_.GetEventLogAppKey("mini"), region);
  EventLogAssist::bulletin().Init(config_.GetEventLogAppKey("bulletin"), region);
  EventLogAssist::webPortal().Init(config_.GetEventLogAppKey("portal"), region);
}

bool MainController::startOverlay() {
  FrameWrapper::InitLoad();
  LOG_VERSION("Init start! SDK version : {}", kVersion);
  const int result = FrameWrapper::init_Trellis(
      [] { guarded([] { instance().OnTrellisInited(); }); },
      [] { guarded([] { instance().OnTrellisUninited(); }); },
      [](int oldWidth, int oldHeight, int width, int height) {
        guarded([&] { instance().OnWindowSizeChanged(oldWidth, oldHeight, width, height); });
      });

  if (result == trellis::kRunning) {
    LOG_INFO("trellis is inited!");
    postLanguage();
  } else if (result == trellis::kStarting) {
    LOG_INFO("trellis is initing!");
  } else {
    LOG_INFO("trellis init failed?! {}", result);
    return false;
  }
  return true;
}

void MainController::startFileServer() {
  const auto port = fileServer_.start();
  if (port) {
    LOG_INFO("SimpleFileServer start success, port: {}", *port);
    SdkEnv::instance().SetAssetsPort(*port);
  } else {
    LOG_ERROR("SimpleFileServer start failed");
  }
}

void MainController::postLanguage() {
  FrameWrapper::workAsynPluginThread_Trellis(
      [this] { applyLanguage(config_.settings().language); });
}

void MainController::SetLanguage(const std::string& language) {
  LOG_INFO("SetLanguage, language: {}", language);
  if (config_.settings().language == language || !config_.SetLanguage(language)) return;
  postLanguage();
  logParamsSet({{"language", language}});
  EventLogAssist::bulletin().SetGlobalProperty("game_language", language);
  EventLogAssist::webPortal().SetGlobalProperty("game_language", language);
  redDots_.RefreshPopupAndRedDot("language");
}

void MainController::SetServer(const std::string& server) {
  LOG_INFO("SetServer, server: {}", server);
  if (config_.settings().server == server) return;
  logParamsSet({{"server", server}});
  config_.SetServer(server);
  redDots_.RefreshPopupAndRedDot("server");
}

void MainController::SetPlayerToken(const std::string& token) {
  config_.SetPlayerToken(token);
  logParamsSet({{"player_token", token}});
}

bool MainController::SetLogPath(const std::string& path) {
  {
    const std::lock_guard lock(logMutex_);
    if (!logFolder_.empty()) {
      LOG_WARN("Can not set log path after logger inited.");
      return false;
    }
    userDataPath_ = path;
  }
  if (!NotificationWrapper::instance().NotificationSetUserDataPath(path)) {
    LOG_ERROR("NotificationSetUserDataPath failed: {}", path);
  }
  return true;
}

void MainController::SetExtraConfig(const std::string& json) {
  try {
    const Json extra = parseStrictly(json);
    if (extra.contains("sdk_data_path")) config_.SetSdkDataPath(extra.at("sdk_data_path"));
  } catch (const std::exception& error) {
    LOG_ERROR("Parse config failed! {}", error.what());
  }
}

void MainController::SetupGlobalConfig(const std::string& env, const std::string& globalConfig,
                                       const std::string& businessConfig) {
  NotificationWrapper::instance().NotificationSetEnvironment(env);
  if (config_.SetupGlobalConfig(env, globalConfig, businessConfig)) redDots_.PreRequest();
}

std::filesystem::path MainController::logFolder() const {
  const std::lock_guard lock(logMutex_);
  return logFolder_;
}

void MainController::OnTrellisInited() {
  LOG_INFO("Trellis is inited!");
  applyLanguage(config_.settings().language);
  if (std::exchange(overlayStopped_, false)) startFileServer();
}

// Not posted: when the process exits, the application is destroyed right after this returns.
void MainController::OnTrellisUninited() {
  LOG_INFO("Trellis is uniniting!");
  miniView_.destroy();
  payView_.destroy();
  bulletin_.window().destroy();
  webPortal_.window().destroy();
  redDots_.stop();
  fileServer_.stop();
  SdkEnv::instance().SetAssetsPort(0);
  overlayStopped_ = true;
}

void MainController::OnWindowSizeChanged(int oldWidth, int oldHeight, int width, int height) {
  LOG_DEBUG("windowSizeChanged oldwidth:{} oldheight:{} newwidth:{} newheight:{}", oldWidth,
            oldHeight, width, height);
  if (SdkEnv::instance().SetWindowInfo(width)) miniView_.AdjustUi();
}

void MainController::OnBulletinClosed(const std::string& type) {
  LOG_INFO("webview closed, set null");
  bulletin_.window().release();
  redDots_.sendDeferredQuery(type);
}

void MainController::OnBulletinCloseCallback(std::string json) {
  callbacks_.deliver(TextResult::BulletinClose, std::move(json));
}

void MainController::OnBulletinEventCallback(std::string json) {
  callbacks_.deliver(TextResult::BulletinEvent, std::move(json));
}

void MainController::OnBulletinSyncInfo(const std::string& type, const std::string& popupKey,
                                        int64_t popupVersion) {
  redDots_.applyPageReport(type, popupKey, popupVersion);
}

void MainController::OnWebPortalClosed() {
  LOG_INFO("Web Portal webview closed, set null");
  webPortal_.window().release();
}

void MainController::OnWebPortalCloseCallback(std::string json) {
  callbacks_.deliver(TextResult::WebPortalClose, std::move(json));
}

void MainController::OnWebPortalSchemeJumpCallback(std::string json) {
  callbacks_.deliver(TextResult::WebPortalSchemeJump, std::move(json));
}

void MainController::OnMiniWebViewClosed() {
  miniView_.release();
}

void MainController::OnMiniWebViewCallback(std::string json) {
  callbacks_.deliver(TextResult::MiniWebView, std::move(json));
}

void MainController::OnCustomerServiceEventCallback(CustomerServiceEvent event) {
  callbacks_.deliver(NumberResult::CustomerServiceEvent, static_cast<int>(event));
}

std::string MainController::GetCustomerServiceUserInfo() {
  return config_.GetCustomerServiceUserInfo();
}

void MainController::UploadLog(const std::string& grant, UploadDone done) {
  UploadUtils::uploadLogs(grant, logFolder(), std::move(done));
}

void MainController::OnPvWebViewClosed() {
  payView_.releaseFirst();
}

void MainController::OnPvWebView2Closed() {
  payView_.releaseSecond();
}

void MainController::OnPvWebViewCallback(std::string json) {
  callbacks_.deliver(TextResult::PvWebView, std::move(json));
}

void MainController::OnPvWebViewBlockCallback(std::string json) {
  callbacks_.deliver(TextResult::PvWebViewBlock, std::move(json));
  payView_.closeSecond();
}

void MainController::OnOpenPvWebView2(const QUrl& url) {
  payView_.openSecond(url);
}

void MainController::OnOpenExternalBrowser(const QUrl& url) {
  openExternalLink(url.toEncoded().toStdString(), LinkSchemes::WebAndApplications);
}

void MainController::OnOpenMiniWebView(const QUrl& url) {
  PageWindow* bulletin = bulletin_.window().opened();
  miniView_.openForPage(url, bulletin ? bulletin : webPortal_.window().opened());
}

void MainController::OnLogEvent(const std::string& name, const std::string& json) {
  N7Eventlog::logEventV2(name, json);
}

}  // namespace gsk::glasswing
