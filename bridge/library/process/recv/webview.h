#pragma once

#include "bridge/library/process/recv/call_receiver.h"

namespace gsk::tendril {

/** The serving side of the web-view module. */
class N7WebView : private CallReceiver {
 public:
  static N7WebView& instance();

  N7WebView();

  /** Loads Glasswing. Only the host does, so no call can bring a browser engine into the game. */
  void Init();
  void dispatch(const ProcessMessage& message) const;

 private:
  void answerRedDot(const ProcessMessage& message) const;

  const char* (*getRedDotState_)(const char* type) = nullptr;
  void (*freeText_)(const char* text) = nullptr;
};

}  // namespace gsk::tendril
