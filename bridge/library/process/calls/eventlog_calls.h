#pragma once

#include "bridge/library/process/process_message.h"

// The calls of the event-log module, which has no replies.
namespace gsk::tendril::eventlog {

inline constexpr ProcessModule kModule = ProcessModule::EventLog;

// clang-format off
inline constexpr Call kInitInstance{kModule, 0, "EventLogInitInstance", {"app_id", "region_tag"}};
inline constexpr Call kSetGlobalProperties{kModule, 1, "EventLogSetGlobalProperties",
    {"app_id", "global_properties"}};
inline constexpr Call kUnsetGlobalProperties{kModule, 2, "EventLogUnsetGlobalProperties",
    {"app_id", "property_keys"}};
inline constexpr Call kEvent{kModule, 3, "EventLogEvent", {"app_id", "name", "properties"}};
inline constexpr Call kEventV2{kModule, 4, "EventLogEventV2", {"name", "properties"}};
inline constexpr Call kUninitialize{kModule, 5, "EventLogUninitialize"};
// clang-format on

}  // namespace gsk::tendril::eventlog
