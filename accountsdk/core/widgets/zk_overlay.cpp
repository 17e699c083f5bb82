#include "accountsdk/core/widgets/zk_overlay.h"

#include "platform/overlay/trellis.h"

namespace gsk::zksdk {

ZkOverlay& zkOverlay() {
  static ZkOverlay overlay{addWidget_Trellis, startRunMainWnd_Trellis, stopRunMainWnd_Trellis};
  return overlay;
}

}  // namespace gsk::zksdk
