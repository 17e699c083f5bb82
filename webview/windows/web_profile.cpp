#include "webview/windows/web_profile.h"

#include <QStandardPaths>
#include <QWebEngineProfile>

#include "common/qt/web/web_page.h"

namespace gsk::glasswing {

void prepareWebProfile() {
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  profile->setCachePath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
  profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  addUserAgentToken("VaRodAD/1.30.2");
}

}  // namespace gsk::glasswing
