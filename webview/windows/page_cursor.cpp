#include "webview/windows/page_cursor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace gsk::glasswing {

PageCursor::PageCursor(QWidget* window) : QObject(window), window_(window) {
  window->installEventFilter(this);
}

PageCursor::~PageCursor() {
  hideCursor(false);
}

void PageCursor::setVisible(bool visible) {
  wanted_ = visible;
  hideCursor(!wanted_ && window_->isVisible());
}

bool PageCursor::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Show) hideCursor(!wanted_);
  if (event->type() == QEvent::Hide) hideCursor(false);
  return false;
}

// An override, because the engine sets the view's own cursor at every move.
void PageCursor::hideCursor(bool hide) {
  if (hide == hidden_) return;
  hidden_ = hide;
  if (hide) {
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

}  // namespace gsk::glasswing
