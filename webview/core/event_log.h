#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>

#include "common/base/json.h"

// Telemetry, which libTendril carries to the publisher's event log. Every text is redacted on its
// way out. Until N7Eventlog::Init, and without that library, events are dropped. Any thread.
namespace gsk::glasswing {

class N7Eventlog {
 public:
  static void Init();

  /** Sends an event that belongs to no assist. */
  static void logEventV2(const std::string& name, const std::string& json);
};

/** The layout in which the event log gets properties. */
std::string eventText(const Json& properties);

/** One stream of events, with an app key and standing properties of its own. */
class EventLogAssist {
 public:
  /** Of the mini web view and customer service. */
  static EventLogAssist& miniView();
  /** Of the library itself, the bulletin window and the red dots. */
  static EventLogAssist& bulletin();
  /** Of the library itself and the portal window. */
  static EventLogAssist& webPortal();

  /** An event's own properties replace the global ones; the fixed ones replace both. */
  EventLogAssist(const char* logLabel, Json globalProperties, Json fixedProperties);

  void Init(const std::string& appKey, const std::string& region);
  void SetGlobalProperty(const std::string& name, const std::string& value);
  bool logEvent(const char* name, const Json& properties = Json::object());

 private:
  const char* const logLabel_;
  const Json fixedProperties_;
  std::mutex mutex_;
  std::string appKey_;
  Json globalProperties_;
};

/** Reports "sdk_params_set" in the bulletin's and the portal's stream. */
void logParamsSet(const Json& params);

}  // namespace gsk::glasswing
