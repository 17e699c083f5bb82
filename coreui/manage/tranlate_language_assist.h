#pragma once

#include <string_view>

#include <QString>

#include "common/qt/skin/language.h"

namespace gsk::coreui {

/** The library's languages, and the catalogue of the one in use. Plugin thread, but for the table.
 */
class TranlateLanguageAssist {
 public:
  static constexpr int kEnglish = 1;

  /** The place of exactly this code in the table, or else `fallback`. */
  static int languageIndex(std::string_view code, int fallback = kEnglish);

  /** Installs the catalogue and the font of a language in the table, unless it is in use. */
  void setLanguageType(int index);

 private:
  int index_ = -1;
  /** Lies under the other one and supplies the texts that it lacks. */
  Catalogue english_;
  Catalogue current_;
};

}  // namespace gsk::coreui
