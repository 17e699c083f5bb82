#pragma once

#include <QWebEngineView>

#include "common/qt/web/web_page.h"

namespace gsk {

/** The base of every web view of the Qt libraries: no context menu, no zoom by Ctrl+wheel. */
class WebView : public QWebEngineView {
  Q_OBJECT

 public:
  explicit WebView(QWidget* parent = nullptr);

  /** Shows this page, with the kit's engine settings. Call it once, before anything else. */
  void setWebPage(WebPage* page);
  WebPage* webPage() const { return page_; }

  void SetJavaScriptEnabled(bool enabled);

 signals:
  /** For the Back and Reload actions. */
  void webActionEnabledChanged(QWebEnginePage::WebAction action, bool enabled);
  void webKeyPressed(QKeyEvent* event);
  void webMousePressed(QMouseEvent* event);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WebPage* page_ = nullptr;
};

}  // namespace gsk
