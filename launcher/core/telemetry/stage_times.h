#pragma once

#include <cstdint>

#include "common/base/clock.h"
#include "launcher/core/json.h"

namespace gsk::launcher {

/** What an event's elapsed times count from, in milliseconds since 1970. */
struct StageTimes {
  /** When the game made its request. */
  int64_t request = 0;
  int64_t stage = epochMilliseconds();

  /** The members with "cost" added. */
  JsonValue withCost(JsonValue members = {}) const {
    members["cost"] = epochMilliseconds() - request;
    return members;
  }

  /** The members with "cost" and "stage_cost" added. */
  JsonValue withCosts(JsonValue members = {}) const {
    members["stage_cost"] = epochMilliseconds() - stage;
    return withCost(std::move(members));
  }
};

}  // namespace gsk::launcher
