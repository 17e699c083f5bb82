#pragma once

#include <memory>
#include <vector>

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/gamewindow/game_link.h"
#include "platform/overlay/overlay_widget.h"

namespace gsk::trellis {

/** The window over the game's, and the stack of widgets in it. */
class Frame final : public OverlayWidget {
  Q_OBJECT

 public:
  /** The frame's size when there is no game window to follow. */
  static constexpr QSize kOwnSize{1280, 720};

  Frame();
  ~Frame() override;

  QWidget* getCurrentWidget() const override;

  void add(QWidget* widget, const QString& backdropStyle);
  void remove(QWidget* widget);
  void clear();

  void setAllowed(bool allowed);
  void follow(uint64_t gameWindow, const WindowState& state);
  /** The game got the focus or a click, which belong to the current widget if there is one. */
  void reclaimFocus();

 signals:
  /** Whether it has something to show and may; minimising the game does not change this. */
  void wantedChanged(bool wanted);
  void emptied();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Entry {
    QPointer<QWidget> widget;
    QString backdropStyle;
    bool closing = false;
  };

  std::vector<Entry>::iterator find(const QObject* widget);
  void refreshSoon();
  void refresh();
  void dropDeparted();
  void arrange();
  void moveFocusTo(QWidget* current);
  void catchUpOnActivation();
  void setTakesInput(bool takesInput);
  void setOnScreen(bool onScreen);
  bool awaitsWithdrawal();
  void maskOpaqueFrame();

  std::vector<Entry> stack_;
  /** Lies right under the current widget, so that no click gets past a small one. */
  QWidget* backdrop_;
  QPointer<QWidget> focused_;

  uint64_t gameWindow_ = 0;
  std::unique_ptr<QWindow> owner_;
  bool gameVisible_ = true;
  QRect place_;
  bool placeRepeated_ = false;
  /** Asks again, while the window manager finishes hiding the frame, whether it may show. */
  QTimer withdrawalWait_;
  int withdrawalPolls_ = 0;
  /** Stands in for the game behind the widgets where windows cannot be translucent. */
  QPixmap gamePicture_;

  bool allowed_ = true;
  bool wanted_ = false;
  bool occupied_ = false;
  bool refreshPending_ = false;
};

}  // namespace gsk::trellis
