#include "webview/windows/miniwebview/theme.h"

#include "common/qt/dpi_scale.h"

namespace gsk::glasswing {

QString labelStyle(const char* colour, int fontSize) {
  return QString("QLabel{background-color: transparent;border:none;color: %1;font-size: %2px;}")
      .arg(colour)
      .arg(dpiScale(fontSize));
}

}  // namespace gsk::glasswing
