#include "webview/core/language.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>
#include <QWebEngineProfile>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/text.h"
#include "common/qt/engine/engine_profile.h"
#include "common/qt/qt_text.h"

namespace gsk::glasswing {
namespace {

void installTranslator(const std::string& language) {
  static Immortal<QPointer<QTranslator>> translator;
  delete *translator;
  *translator = new QTranslator(QCoreApplication::instance());
  if ((*translator)->load(toQString(":/resources/language/" + language + "/glasswing.qm"))) {
    QCoreApplication::installTranslator(*translator);
  } else {
    LOG_ERROR("Load glasswing.qm faild :{}", language);
  }
}

/** "zh-cn" is sent as "zh-CN". */
void ApplyAcceptLanguage(std::string tag) {
  if (const size_t dash = tag.rfind('-'); dash != std::string::npos) {
    tag = tag.substr(0, dash) + toUpper(tag.substr(dash));
  }
  defaultEngineProfile()->setHttpAcceptLanguage(toQString(tag));
}

}  // namespace

void applyLanguage(const std::string& language) {
  installTranslator(language);
  ApplyAcceptLanguage(language);
}

}  // namespace gsk::glasswing
