#include "webview/core/event_log.h"

#include <atomic>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/redact.h"
#include "gsk/tendril.h"
#include "platform/os/module.h"

namespace gsk::glasswing {
namespace {

std::atomic<decltype(&EventLogInitInstance)> initInstance = nullptr;
std::atomic<decltype(&EventLogEvent)> sendEvent = nullptr;
std::atomic<decltype(&EventLogEventV2)> sendEventV2 = nullptr;

}  // namespace

void N7Eventlog::Init() {
  const auto bridge = os::Library::loadSibling("Tendril");
  if (!bridge) LOG_ERROR("load zururovazodoz error:{}", bridge.error());
  initInstance = GSK_ENTRY(bridge, EventLogInitInstance);
  sendEvent = GSK_ENTRY(bridge, EventLogEvent);
  sendEventV2 = GSK_ENTRY(bridge, EventLogEventV2);
}

void N7Eventlog::logEventV2(const std::string& name, const std::string& json) {
  if (const auto send = sendEventV2.load()) send(name.c_str(), redact(json).c_str());
}

std::string eventText(const Json& properties) {
  return properties.dump(4, ' ', false, Json::error_handler_t::replace);
}

EventLogAssist& EventLogAssist::miniView() {
  static Immortal<EventLogAssist> assist("logEvent", Json::object(),
                                         Json{{"wv_sdk_ver", "2.9.0"}, {"type", "mini"}});
  return *assist;
}

EventLogAssist& EventLogAssist::bulletin() {
  static Immortal<EventLogAssist> assist("bulletin event", Json{{"sdk_version", "2.1.0"}},
                                         Json::object());
  return *assist;
}

EventLogAssist& EventLogAssist::webPortal() {
  static Immortal<EventLogAssist> assist("bulletin event", Json{{"sdk_version", "2.0.0"}},
                                         Json::object());
  return *assist;
}

EventLogAssist::EventLogAssist(const char* logLabel, Json globalProperties, Json fixedProperties)
    : logLabel_(logLabel),
      fixedProperties_(std::move(fixedProperties)),
      globalProperties_(std::move(globalProperties)) {}

void EventLogAssist::Init(const std::string& appKey, const std::string& region) {
  {
    const std::lock_guard lock(mutex_);
    appKey_ = appKey;
  }
  if (const auto init = initInstance.load()) init(appKey.c_str(), region.c_str());
}

void EventLogAssist::SetGlobalProperty(const std::string& name, const std::string& value) {
  const std::lock_guard lock(mutex_);
  globalProperties_[name] = value;
}

bool EventLogAssist::logEvent(const char* name, const Json& properties) {
  std::unique_lock lock(mutex_);
  const std::string appKey = appKey_;
  Json all = globalProperties_;
  lock.unlock();

  all.update(properties);
  all.update(fixedProperties_);
  const std::string text = redact(eventText(all));
  LOG_DEBUG("{} name:{} logjson:{}", logLabel_, name, text);
  const auto send = sendEvent.load();
  return send && send(appKey.c_str(), name, text.c_str());
}

void logParamsSet(const Json& params) {
  const std::string text = redact(compactJson(params));
  EventLogAssist::bulletin().logEvent("sdk_params_set", {{"params_str", text}});
  EventLogAssist::webPortal().logEvent("sdk_params_set", {{"params", text}});
}

}  // namespace gsk::glasswing
