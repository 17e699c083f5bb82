#include "common/qt/dpi_scale.h"

#include <cmath>

namespace gsk {
namespace {

double currentFactor = 1.0;

}  // namespace

double dpiScaleFactor() {
  return currentFactor;
}

void setDpiScale(double factor) {
  currentFactor = factor;
}

int dpiScale(int length) {
  return static_cast<int>(std::floor(length * currentFactor + 0.5));
}

QSize dpiScale(const QSize& size) {
  return {dpiScale(size.width()), dpiScale(size.height())};
}

QPoint dpiScale(const QPoint& point) {
  return {dpiScale(point.x()), dpiScale(point.y())};
}

QRect dpiScale(const QRect& rect) {
  return {dpiScale(rect.topLeft()), dpiScale(rect.size())};
}

QMargins dpiScale(const QMargins& margins) {
  return {dpiScale(margins.left()), dpiScale(margins.top()), dpiScale(margins.right()),
          dpiScale(margins.bottom())};
}

}  // namespace gsk
