#pragma once

class QWebEngineProfile;

namespace gsk::zksdk {

/** The profile of the library's web window. It is the library's own, as the application and the
 *  engine's default profile are shared with the kit's other libraries: its user agent is the
 *  engine's followed by " PC/WIN/ZKSDK", and its pages write in "Microsoft YaHei". It keeps nothing
 *  on disk. Made on first use, on the plugin thread, and owned by the application. */
QWebEngineProfile* zkWebProfile();

}  // namespace gsk::zksdk
