#include "launcher/web/skin_controls.h"

#include "launcher/web/web_dialog.h"
#include "platform/browser/external_control.h"

namespace gsk::launcher {

void registerBrowserControls() {
  skin::registerControl("CefControl",
                        [](QWidget* parent) { return new browser::CefNativeControl(parent); });
  skin::registerControl("WebBrowserEx", [](QWidget* parent) {
    return new browser::CWebBrowserUIEx(pagesAddress("/pc_pay"), parent);
  });
}

}  // namespace gsk::launcher
