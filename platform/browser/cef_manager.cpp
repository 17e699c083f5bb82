#include "platform/browser/cef_manager.h"

#include <thread>
#include <utility>

#include <QCoreApplication>
#include <QMessageBox>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "common/base/clock.h"
#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/text.h"
#include "platform/browser/page_channel.h"
#include "platform/os/desktop.h"
#include "platform/os/files.h"
#include "platform/os/machine.h"
#include "platform/os/module.h"

namespace gsk::browser {
namespace {

constexpr char kRuntimeFolder[] = "VeRuzArodezu";
constexpr char kLanguage[] = "zh-CN";
constexpr char kSwitches[] =
    "--process-per-site --disable-gpu --disable-gpu-compositing --force-device-scale-factor=1 "
    "--lang=zh-CN --disable-logging ";
/** The engine's own name for its cookie database, inside the cache folder. */
constexpr char kCookieDatabase[] = "Cookies";
/** Long enough for a loaded machine to write out a session's cookies. */
constexpr auto kWriteOutLimit = std::chrono::seconds(5);

std::string userAgent() {
  auto version = split(os::osVersion(), '.');
  version.resize(2, "0");
  return fmt::format(
      "Mozilla/5.0 (Windows NT {}; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
      "Chrome/49.0.2623.110 Safari/537.36 REDIZ/4.1.8",
      join(version, "."));
}

QWebEngineProfile* newProfile(const std::filesystem::path& cachePath) {
  if (cachePath.empty()) return new QWebEngineProfile;
  auto* profile = new QWebEngineProfile(kRuntimeFolder);
  profile->setPersistentStoragePath(QString::fromStdString(cachePath));
  // The pages' addresses carry access keys and tickets, which a disk cache would write down with
  // them. The cookies stay on disk for the next start.
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
  return profile;
}

}  // namespace

CefManager& CefManager::GetInstance() {
  static Immortal<CefManager> manager;
  return *manager;
}

bool CefManager::PrepareRuntimePath() {
  const auto folder = os::moduleFolder() / kRuntimeFolder;
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  QMessageBox::information(nullptr, "提示,cef组件打开失败", QString::fromStdString(folder));
  return false;
}

void CefManager::Initialize(std::filesystem::path cachePath) {
  cachePath_ = std::move(cachePath);
  // Flags in the environment take the place of the application's arguments for the engine.
  const std::string switches = kSwitches + join(os::browserEngineSwitches(), " ") + " ";
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", switches.c_str() + qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
  // The graphics card is the game's. Drawing in software also spares loading its driver.
  qputenv("QT_XCB_GL_INTEGRATION", "none");
  qputenv("QT_QUICK_BACKEND", "software");
}

// Once the profile is gone the engine writes the cookie database out and closes it, on a thread of
// its own. Had the program ended by then, whatever changed since its last write would be lost, as
// would the session cookies that the launcher keeps for the next start.
void CefManager::Shutdown() {
  delete std::exchange(profile_, nullptr);
  if (cachePath_.empty()) return;
  const auto database = cachePath_ / kCookieDatabase;
  for (const Stopwatch waited; os::isOpenHere(database);) {
    if (waited.elapsed() >= kWriteOutLimit) {
      LOG_WARN("the browser engine has not closed its cookie database; cookies may be lost");
      return;
    }
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

QWebEngineProfile& CefManager::profile() {
  if (profile_) return *profile_;
  profile_ = newProfile(cachePath_);
  profile_->setHttpUserAgent(QString::fromStdString(userAgent()));
  profile_->setHttpAcceptLanguage(kLanguage);
  profile_->scripts()->insert(pageChannelScripts());

  QWebEngineSettings& settings = *profile_->settings();
  settings.setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings.setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, true);
  settings.setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
  return *profile_;
}

}  // namespace gsk::browser
