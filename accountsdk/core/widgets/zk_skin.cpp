#include "accountsdk/core/widgets/zk_skin.h"

#include "accountsdk/core/net/language_strings.h"
#include "common/base/immortal.h"
#include "common/qt/skin/language.h"

namespace gsk::zksdk {

void loadWidgetCatalogue(const QString& language) {
  static Immortal<Catalogue> catalogue;
  // Chinese is the library's own catalogue; the widgets carry English for the other languages.
  catalogue->loadTranslator(language.toLower() == "zh-cn"
                                ? kTranslationCatalogue
                                : ":/zksdk/skin/language/en-us/widgets.qm");
}

}  // namespace gsk::zksdk
