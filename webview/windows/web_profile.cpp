#include "webview/windows/web_profile.h"

#include <QWebEngineProfile>

#include "common/qt/engine/engine_profile.h"
#include "common/qt/web/web_page.h"

namespace gsk::glasswing {

void prepareWebProfile() {
  QWebEngineProfile* profile = defaultEngineProfile();
  // The pages' addresses carry the player's token, which a disk cache would write down with them.
  // Preloaded resources still serve the later opening, from memory.
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  addUserAgentToken("VaRodAD/1.30.2");
}

}  // namespace gsk::glasswing
