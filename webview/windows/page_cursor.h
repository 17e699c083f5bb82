#pragma once

#include <QObject>

class QWidget;

namespace gsk::glasswing {

/** Hides the mouse cursor while a window is shown and its page asks for that. It goes with the
 *  window. */
class PageCursor : public QObject {
 public:
  explicit PageCursor(QWidget* window);
  ~PageCursor() override;

  void setVisible(bool visible);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void hideCursor(bool hide);

  QWidget* const window_;
  bool wanted_ = true;
  bool hidden_ = false;
};

}  // namespace gsk::glasswing
