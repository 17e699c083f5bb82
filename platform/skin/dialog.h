#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "platform/skin/form.h"
#include "platform/skin/native_window.h"

namespace gsk::skin {

struct ModalRun {
  /** The game's window or another dialog's. It takes no input during the run and gets the keyboard
   *  back afterwards. */
  WindowId owner = 0;
  std::string title;
  /** What findWindow knows the dialog by. */
  std::string windowClass;
  /** For a game that holds the whole screen: the dialog is not tied to it but stays on top. */
  bool exclusive = false;
  /** With `exclusive`, also returns to the front twice a second. */
  bool insists = true;
  bool takesFocus = true;
};

/** A frameless window built from a form. The player drags it by any spot that is not a control;
 *  Escape and the window manager's close end it. It runs once, usually from the stack:
 *
 *      CNoticeDlg dialog(text);
 *      dialog.runModal({.owner = gameWindow, .title = title});
 *
 *  A form whose root has the property `rounded` gets transparent corners where the screen can
 *  blend. UI thread. */
class Dialog : public QWidget {
  Q_OBJECT

 public:
  /** Takes its size and object name from the form's root. */
  explicit Dialog(const char* skinFile);
  ~Dialog() override;

  /** Centres and shows the dialog, and serves events until it finishes or the program quits; hiding
   *  it does not end the run. Runs nest, and other dialogs stay usable meanwhile. */
  void runModal(const ModalRun& run);

  /** Ends the run, with those of the dialogs it owns. From here on no click or timer is served. */
  void finish();
  bool finished() const { return finished_; }

  WindowId id() { return winId(); }
  WindowId owner() const { return run_.owner; }

  /** Resizes, whatever limits the skin states, and centres again. A size that is not positive is
   *  ignored. */
  void setWindowSize(QSize size);

  template <class T = QWidget>
  T* control(const char* name) {
    return findControl<T>(*this, name);
  }
  void onClick(const char* button, std::function<void()> action);

  /** A timer of this dialog, not yet started. It repeats unless told otherwise. */
  QTimer* addTimer(std::chrono::milliseconds period, std::function<void()> action);

 protected:
  /** Called by runModal just before the dialog appears. */
  virtual void InitWindow() {}
  /** The dialog has appeared on the screen, for the first time or after being hidden. */
  virtual void onAppeared() {}
  /** Over the owner if that is on the screen, else in the middle of the screen. */
  virtual QPoint startPosition() const;

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void attachToOwner();
  void confirmPosition();
  void returnToFront();
  void handBackKeyboard() const;

  QWidget* form_;
  ModalRun run_;
  QEventLoop loop_;
  std::unique_ptr<QWindow> ownerWindow_;
  std::optional<InputBlock> ownerBlock_;
  std::optional<QPoint> grip_;
  bool awaitsFirstPaint_ = false;
  bool finished_ = false;
};

}  // namespace gsk::skin
