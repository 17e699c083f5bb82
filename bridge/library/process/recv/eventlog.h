#pragma once

#include "bridge/library/process/recv/call_receiver.h"

namespace gsk::tendril {

/** The serving side of the event-log module. Its first use loads the publisher's library. */
class N7Eventlog : public CallReceiver {
 public:
  static N7Eventlog& instance();

  N7Eventlog();
};

}  // namespace gsk::tendril
