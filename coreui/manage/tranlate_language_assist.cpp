#include "coreui/manage/tranlate_language_assist.h"

#include "common/base/log.h"

namespace gsk::coreui {
namespace {

struct Language {
  const char* code;
  const char* fontFamily = "Segoe UI";
};

constexpr Language kLanguages[] = {
    {"zh-cn", "Microsoft YaHei"},
    {"en-us"},
    {"ja-jp", "Meiryo"},
    {"ko-kr", "Malgun Gothic"},
    {"zh-tw", "Microsoft JhengHei"},
    {"de-de"},
    {"es-mx"},
    {"fr-fr"},
    {"id-id"},
    {"it-it"},
    {"pt-br"},
    {"ru-ru"},
    {"th-th"},
    {"vi-vn"},
};

QString catalogueFile(int index) {
  return QString(":/n7coreui/skin/language/%1/n7coreui.qm").arg(kLanguages[index].code);
}

}  // namespace

int TranlateLanguageAssist::languageIndex(std::string_view code, int fallback) {
  for (int index = 0; index < std::ssize(kLanguages); ++index) {
    if (code == kLanguages[index].code) return index;
  }
  return fallback;
}

void TranlateLanguageAssist::setLanguageType(int index) {
  if (index == index_) return;
  if (index_ < 0) english_.loadTranslator(catalogueFile(kEnglish));
  index_ = index;
  current_.loadTranslator(catalogueFile(index));

  LOG_INFO("setLanguageFont :{}", kLanguages[index].fontFamily);
  setLanguageFont(kLanguages[index].fontFamily);
}

}  // namespace gsk::coreui
