#pragma once

#include "common/qt/web/web_view.h"

namespace gsk::glasswing {

/** The browser of the pay views. They share a profile that no other window uses and that keeps
 *  nothing on disk. Its signals come from the event loop, never from inside the engine. */
class PayCefView : public WebView {
  Q_OBJECT

 public:
  explicit PayCefView(QWidget* parent = nullptr);

  /** Shows an HTML text, which has no address to report. */
  void navigateToString(const QString& html);

 signals:
  /** A frame has moved to this address, or the main frame has tried to and could not. */
  void addressChanged(const QString& url);
  /** The page wants this web address in a new window. */
  void newBrowserTriggered(const QUrl& url);
  void closeFromWeb();

 private:
  class Page;

  void reportAddress(const QUrl& url);

  bool showsText_ = false;
};

}  // namespace gsk::glasswing
