#pragma once

class QWidget;

namespace gsk::zksdk {

/** What the library's widgets ask of the overlay. Plugin thread. */
struct ZkOverlay {
  /** Puts a widget over the game, with a style sheet for its backdrop or none. */
  void (*addWidget)(QWidget* widget, const char* styleSheet);
  /** Runs a nested loop until stopLoop, or until the overlay empties. */
  void (*runLoop)();
  void (*stopLoop)();
};

/** The overlay's own functions, unless a test has put others in their place. */
ZkOverlay& zkOverlay();

}  // namespace gsk::zksdk
