#pragma once

#include <string>

#include "common/base/immortal.h"
#include "platform/os/module.h"
#include "platform/overlay/trellis.h"

namespace gsk::tendril {

/** The overlay's entries, null without it, and what the host needs once its UI is ready. */
struct TrellisLoader {
  static TrellisLoader& instance() {
    static Immortal<TrellisLoader> loader;
    return *loader;
  }

  const os::Library library = os::Library::loadSibling("Trellis");
  decltype(initProcess_Trellis)* const initProcess = GSK_ENTRY(library, initProcess_Trellis);
  decltype(postMessage_Trellis)* const postMessage = GSK_ENTRY(library, postMessage_Trellis);
  decltype(exit_Trellis)* const exit = GSK_ENTRY(library, exit_Trellis);

  std::string senderName;
  std::string receiverName;
};

}  // namespace gsk::tendril
