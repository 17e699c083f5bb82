#include "common/qt/skin/language.h"

#include <QApplication>
#include <QFont>
#include <QWebEngineSettings>

#include "common/base/log.h"
#include "common/qt/engine/engine_profile.h"
#include "common/qt/qt_text.h"

namespace gsk {

void Catalogue::loadTranslator(const QString& file) {
  delete translator_;
  translator_ = new QTranslator(qApp);
  if (!translator_->load(file)) LOG_WARN("cannot load the catalogue {}", file);
  QCoreApplication::installTranslator(translator_);
}

void setLanguageFont(const QString& family) {
  QApplication::setFont(QFont(family));
  // Placed before the settings make the profile.
  defaultEngineProfile();
  QWebEngineSettings::defaultSettings()->setFontFamily(QWebEngineSettings::StandardFont, family);
}

QString fillRichText(const QString& text, const QStringList& values) {
  QString filled;
  for (int at = 0; at < text.size(); ++at) {
    const int place = text[at] == '%' && at + 1 < text.size() ? text[at + 1].digitValue() : 0;
    if (place >= 1 && place <= values.size()) {
      filled += values[place - 1].toHtmlEscaped();
      ++at;
    } else {
      filled += text[at];
    }
  }
  return filled;
}

}  // namespace gsk
