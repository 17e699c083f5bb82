#pragma once

#include "bridge/library/process/recv/call_receiver.h"

namespace gsk::tendril {

/** The serving side of the core UI module. Its first use loads the library. */
class N7CoreUi : private CallReceiver {
 public:
  static N7CoreUi& instance();

  N7CoreUi();

  void dispatch(const ProcessMessage& message) const;

  /** Shows a page for a caller in this process; false if the library cannot. */
  template <class Callback>
  bool showHere(const Call& call, const std::string& text, Callback callback) const {
    auto* const show = library().find<void(const char*, Callback)>(call.name);
    if (show) show(text.c_str(), callback);
    return show != nullptr;
  }
};

}  // namespace gsk::tendril
