#pragma once

#include <functional>

class QUrl;
class QWebEnginePage;

namespace gsk::glasswing {

/** A page to return from createWindow. It loads nothing: it learns the address that the new window
 *  is meant for, hands that to `route` from the event loop, and goes. Null while the opener has as
 *  many waiting as it may. */
QWebEnginePage* catchNewWindow(QWebEnginePage* opener, std::function<void(const QUrl&)> route);

}  // namespace gsk::glasswing
