#pragma once

#include "common/qt/skin/zk_loading.h"

namespace gsk::coreui {

/** The two skins of the web window. */
enum class Shade { Dark, Light };

struct ShadeLook {
  const char* imageFolder;
  const char* background;
  const char* title;
  const char* text;
  const char* buttonText;
  LoadingRing::Ink ring;
};

constexpr ShadeLook lookOf(Shade shade) {
  if (shade == Shade::Dark) {
    return {"common/sg/", "#262626", "#ffffff", "#D4D8DD", "#000000", LoadingRing::Ink::White};
  }
  return {"common/cn/", "#F5F6FA", "#000000", "#4d4d4d", "#ffffff", LoadingRing::Ink::Black};
}

}  // namespace gsk::coreui
