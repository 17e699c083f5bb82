#pragma once

#include "bridge/library/process/recv/call_receiver.h"

namespace gsk::tendril {

/** The serving side of the pay module. Its first use loads the publisher's library. */
class N7PPaySdk : public CallReceiver {
 public:
  static N7PPaySdk& instance();

  N7PPaySdk();
};

}  // namespace gsk::tendril
