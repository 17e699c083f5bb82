#include "bridge/library/process/calls/eventlog_calls.h"
#include "bridge/library/process/send/call_sender.h"
#include "common/base/guarded.h"
#include "common/base/redact.h"
#include "common/base/text.h"
#include "gsk/tendril.h"

using namespace gsk;
using namespace gsk::tendril;
using namespace gsk::tendril::eventlog;

namespace {

bool report(const Call& call, Arguments arguments) {
  guarded([&] { sendCall(call, arguments); });
  return true;
}

}  // namespace

bool EventLogInitInstance(const char* appId, const char* regionTag) {
  // The id is the caller's app key, and would show in the log line of a failed send.
  guarded([&] { rememberSecret(textOf(appId)); });
  return report(kInitInstance, {appId, regionTag});
}

bool EventLogSetGlobalProperties(const char* appId, const char* properties) {
  return report(kSetGlobalProperties, {appId, properties});
}

bool EventLogUnsetGlobalProperties(const char* appId, const char* propertyKeys) {
  return report(kUnsetGlobalProperties, {appId, propertyKeys});
}

bool EventLogEvent(const char* appId, const char* name, const char* properties) {
  return report(kEvent, {appId, name, properties});
}

bool EventLogEventV2(const char* name, const char* properties) {
  return report(kEventV2, {name, properties});
}

// Names that games bind, and that do nothing.
// clang-format off
bool EventLogAppStartEvent(const char*, const char*) { return true; }
bool EventLogAppStartEventV2(const char*) { return true; }
bool EventLogCharacterLoginEvent(const char*, const char*) { return true; }
bool EventLogCharacterLoginEventV2(const char*) { return true; }
bool EventLogClearGlobalProperties(const char*) { return true; }
bool EventLogClearGlobalPropertiesV2() { return true; }
bool EventLogEnableRealTimeSend(bool) { return true; }
bool EventLogInitInstanceV2(const char*) { return true; }
bool EventLogLauncherStartEvent(const char*, const char*) { return true; }
bool EventLogLauncherStartEventV2(const char*) { return true; }
bool EventLogSetEnvironment(const char*) { return true; }
bool EventLogSetGlobalPropertiesV2(const char*) { return true; }
bool EventLogSetRegionTag(const char*) { return true; }
bool EventLogSetUserDataPath(const char*) { return true; }
bool EventLogUnsetCharacter(const char*) { return true; }
bool EventLogUnsetCharacterV2() { return true; }
bool EventLogUnsetGlobalPropertiesV2(const char*) { return true; }
bool EventLogUnsetUser(const char*) { return true; }
bool EventLogUnsetUserV2() { return true; }
bool EventLogUserLoginEvent(const char*, const char*) { return true; }
bool EventLogUserLoginEventV2(const char*) { return true; }
void EventLogBeatPause(const char*) {}
void EventLogBeatPauseV2() {}
void EventLogBeatResume(const char*) {}
void EventLogBeatResumeV2() {}
void EventLogEnableLog(bool) {}
void EventLogFlush(const char*) {}
void EventLogFlushV2() {}
void EventLogFree(const char*) {}
void EventLogUninitialize() {}
const char* EventLogGetDeviceIdProperties(const char*) { return nullptr; }
const char* EventLogGetDeviceIdPropertiesV2() { return nullptr; }
const char* EventLogGetPresetProperties(const char*) { return nullptr; }
const char* EventLogGetPresetPropertiesV2() { return nullptr; }
const char* EventLogGetStaticPresetProperties(const char*) { return nullptr; }
const char* EventLogGetStaticPresetPropertiesV2() { return nullptr; }
// clang-format on
