#include "common/qt/skin/skin_assist.h"

#include "common/base/immortal.h"
#include "common/qt/dpi_scale.h"

namespace gsk {
namespace {

constexpr int kWidestSmallWindow = 1920;
constexpr double kSmallScale = 0.74;

}  // namespace

SkinAssist& SkinAssist::instance() {
  static Immortal<SkinAssist> assist;
  return *assist;
}

void SkinAssist::fitGameWidth(int width) {
  const double scale = width > kWidestSmallWindow ? 1.0 : kSmallScale;
  if (scale == dpiScaleFactor()) return;
  setDpiScale(scale);
  emit adjustUi();
}

}  // namespace gsk
