#include "common/qt/threads/guarded_application.h"

#include "common/base/guarded.h"

namespace gsk::qt {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  return guarded([&] { return QApplication::notify(receiver, event); }, false);
}

}  // namespace gsk::qt
