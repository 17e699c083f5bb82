#pragma once

namespace gsk::launcher {

/** Lets a publisher's forms hold browsers of their own: the classes "CefControl" and
 *  "WebBrowserEx". The built-in forms use neither. */
void registerBrowserControls();

}  // namespace gsk::launcher
