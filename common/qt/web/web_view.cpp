#include "common/qt/web/web_view.h"

#include <QAction>
#include <QKeyEvent>
#include <QWebEngineSettings>

#include "common/base/log.h"

namespace gsk {
namespace {

constexpr std::pair<QWebEngineSettings::WebAttribute, bool> kEngineSettings[] = {
    {QWebEngineSettings::JavascriptCanOpenWindows, true},
    {QWebEngineSettings::PluginsEnabled, true},
    // The window is the game's to fill. With support on, the engine leaves a page's request for
    // the full screen waiting for good where the view refuses it; off, the page is refused at once.
    {QWebEngineSettings::FullScreenSupportEnabled, false},
    {QWebEngineSettings::PlaybackRequiresUserGesture, false},
    {QWebEngineSettings::AutoLoadImages, true},
    {QWebEngineSettings::JavascriptEnabled, true},
    {QWebEngineSettings::LocalStorageEnabled, true},
    {QWebEngineSettings::LocalContentCanAccessRemoteUrls, true},
    {QWebEngineSettings::LocalContentCanAccessFileUrls, true},
    {QWebEngineSettings::DnsPrefetchEnabled, true},
    {QWebEngineSettings::AllowRunningInsecureContent, true},
    {QWebEngineSettings::WebGLEnabled, true},
    {QWebEngineSettings::AutoLoadIconsForPage, false},
    {QWebEngineSettings::XSSAuditingEnabled, false},
    {QWebEngineSettings::ErrorPageEnabled, false},
};

}  // namespace

WebView::WebView(QWidget* parent) : QWebEngineView(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
}

void WebView::setWebPage(WebPage* page) {
  page_ = page;
  for (const auto kind : {QWebEnginePage::Back, QWebEnginePage::Reload}) {
    QAction* action = page->action(kind);
    connect(action, &QAction::changed, this,
            [this, kind, action] { emit webActionEnabledChanged(kind, action->isEnabled()); });
  }
  setPage(page);
  for (const auto& [attribute, on] : kEngineSettings) settings()->setAttribute(attribute, on);
}

void WebView::SetJavaScriptEnabled(bool enabled) {
  settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

bool WebView::event(QEvent* event) {
  // Input goes to a child that the engine makes, and makes anew with each renderer.
  if (event->type() == QEvent::ChildPolished) {
    QObject* child = static_cast<QChildEvent*>(event)->child();
    LOG_DEBUG("w className {}", child->metaObject()->className());
    child->installEventFilter(this);
    dismissEngineBox(child);
  }
  return QWebEngineView::event(event);
}

bool WebView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel &&
      static_cast<QWheelEvent*>(event)->modifiers() == Qt::ControlModifier) {
    LOG_DEBUG("wheel+ctrl---");
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    emit webKeyPressed(static_cast<QKeyEvent*>(event));
  } else if (event->type() == QEvent::MouseButtonPress) {
    emit webMousePressed(static_cast<QMouseEvent*>(event));
  }
  return QWebEngineView::eventFilter(watched, event);
}

}  // namespace gsk
