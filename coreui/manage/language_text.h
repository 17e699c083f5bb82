#pragma once

#include <QCoreApplication>
#include <QString>

namespace gsk::coreui {

/** The text under a key of the catalogues in resources/skin/language/, in the present language. */
inline QString languageText(const char* key) {
  return QCoreApplication::translate("N7CoreUILanguageStringUtility", key);
}

}  // namespace gsk::coreui
