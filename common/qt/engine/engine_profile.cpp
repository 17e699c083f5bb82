#include "common/qt/engine/engine_profile.h"

#include <filesystem>
#include <optional>

#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <QWebEngineProfile>

#include "common/base/log.h"
#include "platform/os/files.h"
#include "platform/os/safe_name.h"

namespace gsk {
namespace {

namespace fs = std::filesystem;

/** Set on the profile once its folders are placed, by whichever library comes first. */
constexpr char kPlacedProperty[] = "gskFoldersPlaced";
constexpr char kDefaultStorageName[] = "Default";

enum class Kind { Data, Cache };

/** The program's folder inside the user's, named as the engine names it. */
fs::path programFolder() {
  fs::path folder;
  if (const QString organization = QCoreApplication::organizationName(); !organization.isEmpty()) {
    folder /= os::safePathComponent(organization.toStdString());
  }
  return folder / os::safePathComponent(QCoreApplication::applicationName().toStdString());
}

std::optional<fs::path> userFolder(Kind kind) {
  if (auto folder = kind == Kind::Data ? os::userDataFolder() : os::userCacheFolder()) {
    return folder;
  }
  const std::optional<fs::path> temp = os::privateTempFolder();
  if (!temp) return std::nullopt;
  return *temp / (kind == Kind::Data ? "share" : "cache");
}

/** Where the engine would put the default profile's folder of this kind, given sound variables. */
QString engineFolder(Kind kind) {
  const std::optional<fs::path> user = userFolder(kind);
  if (!user) return {};
  const fs::path folder = *user / programFolder() / "QtWebEngine" / kDefaultStorageName;
  return QString::fromStdString(folder.string());
}

}  // namespace

QWebEngineProfile* defaultEngineProfile() {
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  if (profile->property(kPlacedProperty).toBool()) return profile;
  profile->setProperty(kPlacedProperty, true);
  const QString data = engineFolder(Kind::Data);
  const QString cache = engineFolder(Kind::Cache);
  if (data.isEmpty() || cache.isEmpty()) {
    LOG_WARN("the user has no folder that the browser engine could keep its profile in");
    return profile;
  }
  profile->setPersistentStoragePath(data);
  profile->setCachePath(cache);
  return profile;
}

}  // namespace gsk
