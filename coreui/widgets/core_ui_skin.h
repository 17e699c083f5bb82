#pragma once

#include "common/qt/skin/skin_assist.h"

namespace gsk::coreui {

inline Skin coreUiSkin() {
  return {.imageFolder = ":/n7coreui/skin/image/",
          .texture = {.radius = 20, .roundTop = true},
          .toast = {.maxTextWidth = 1000},
          .toolTip = {.fontSize = 28,
                      .padding = {{{32, 20, 32, 20}, {32, 20, 32, 20}, {16, 12, 16, 12}}},
                      .maxTextWidth = 896}};
}

}  // namespace gsk::coreui
