#include "common/qt/skin/full_loading_switch.h"

#include "platform/overlay/trellis.h"

namespace gsk {

void FullLoadingSwitch::showFullLoading(bool show) {
  if (show) {
    if (!overlay_) overlay_ = new ZkFullLoading;
    addWidget_Trellis(overlay_, nullptr);
  } else if (overlay_) {
    overlay_->close();
  }
}

}  // namespace gsk
