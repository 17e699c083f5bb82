#pragma once

#include <QApplication>

namespace gsk::qt {

/** The application of each UI thread of the kit. Qt does not support an exception that leaves an
 *  event handler: it unwinds out of the event loop and ends the thread's windows. One that reaches
 *  here is logged and the event counts as unhandled, so the loop, and every window's road on it,
 *  goes on. */
class GuardedApplication final : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace gsk::qt
