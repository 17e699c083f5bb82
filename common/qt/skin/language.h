#pragma once

#include <QPointer>
#include <QStringList>
#include <QTranslator>

// Texts and fonts. Plugin thread.
namespace gsk {

/** A place among the application's translators. The one loaded last is asked first. */
class Catalogue {
 public:
  /** Installs a compiled catalogue in place of the one before. */
  void loadTranslator(const QString& file);

 private:
  QPointer<QTranslator> translator_;
};

/** Makes the family that of the application and the standard one of web pages. */
void setLanguageFont(const QString& family);

/** Puts the values in the places %1 to %9 of a rich text. They are HTML-escaped, and a "%2F" in one
 *  of them is not taken for a place. */
QString fillRichText(const QString& text, const QStringList& values);

}  // namespace gsk
