#pragma once

#include <QCoreApplication>
#include <QString>

#include "common/qt/skin/skin_assist.h"

// What the account library's widgets share: its skin, its texts and its catalogue. Plugin thread.
namespace gsk::zksdk {

/** Give it to SkinAssist before the first widget is made. */
inline Skin zkSdkSkin() {
  return {.imageFolder = ":/zksdk/skin/image/",
          .texture = {.radius = 8, .background = "white"},
          .toast = {.scaledText = false},
          .toolTip = {.fontSize = 24,
                      .padding = {{{16, 12, 16, 12}, {16, 12, 16, 12}, {16, 12, 16, 12}}}}};
}

/** The text under an English source text of the library's catalogues, in the present language. */
inline QString zkText(const char* source) {
  return QCoreApplication::translate("ZkSdkLanguageStringUtility", source);
}

/** Installs the texts of a language such as "zh-cn" for a host of the widgets without the core:
 *  Chinese from the library's catalogue, English for any other. */
void loadWidgetCatalogue(const QString& language);

}  // namespace gsk::zksdk
