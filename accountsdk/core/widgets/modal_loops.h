#pragma once

#include <vector>

#include <QPointer>

namespace gsk::zksdk {

/** The nested loops that the library runs for its modal windows. Each ends when its window closes,
 *  also when a loop started later is still running: then it ends as soon as that one has. Plugin
 *  thread. */
class ModalLoops {
 public:
  static ModalLoops& instance();

  /** Returns once the window has closed or the overlay has ended the loop. A window left hidden
   *  then, as the overlay's end leaves them, is closed before it returns. */
  void runUntilClosed(QWidget* window);

 private:
  struct Loop {
    QPointer<QWidget> window;
    bool over = false;
  };

  void end(Loop* loop);

  std::vector<Loop*> loops_;
};

}  // namespace gsk::zksdk
