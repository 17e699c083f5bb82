#pragma once

#include <string>

#include "launcher/core/records.h"

namespace gsk::launcher {

/** What the pay service says about an order under the spending rules for minors. */
struct PayVerdict {
  enum class Outcome { Allowed, Refused, Failed };

  Outcome outcome;
  /** The reason for the player, or what went wrong. */
  std::string message;
  /** The last reply, or the address if none came. */
  std::string details;
};

/** Tries three times on the calling thread, and reports each try. */
PayVerdict askWhetherPlayerMayPay(const PayOrderRequest& order, const std::string& oneSdkVersion);

}  // namespace gsk::launcher
