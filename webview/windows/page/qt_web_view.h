#pragma once

#include "common/qt/web/web_view.h"

namespace gsk::glasswing {

/** The view of the bulletin and the portal. Its page is transparent, knows the font server's port
 *  and follows no clicked link: those go through the page's messages. */
class QtWebView : public WebView {
 public:
  explicit QtWebView(QWidget* parent);
};

}  // namespace gsk::glasswing
