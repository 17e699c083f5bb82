#include "accountsdk/core/widgets/zk_skin.h"

#include <QFile>

#include "common/base/immortal.h"
#include "common/qt/skin/language.h"

namespace gsk::zksdk {

void loadWidgetCatalogue(const QString& language) {
  static Immortal<Catalogue> catalogue;
  const QString file = QString(":/zksdk/skin/language/%1/widgets.qm").arg(language.toLower());
  catalogue->loadTranslator(QFile::exists(file) ? file : ":/zksdk/skin/language/en-us/widgets.qm");
}

}  // namespace gsk::zksdk
