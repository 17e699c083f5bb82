// Stands in for the publisher's event-log library. Each call adds one JSON line to the file named
// by GSK_SANDBOX_EVENTS: "call", "process" and the arguments, with properties parsed if they are
// JSON.

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "common/base/json.h"
#include "common/base/text.h"
#include "gsk/tendril.h"
#include "platform/os/environment.h"
#include "platform/os/process.h"
#include "sandbox/libraries/append_line.h"

namespace {

using namespace gsk;

constexpr std::chrono::milliseconds kFileNameKept{100};

struct EventsFile {
  std::mutex mutex;
  std::string name;
  std::chrono::steady_clock::time_point readAt;
};

/** The file, read again at most every kFileNameKept. The calls come on the kit's threads, while
 *  the game may be changing its environment, so each read takes a copy, which costs more than a
 *  call should; a stage names its file long before its first event. Kept past the destructors of
 *  statics, since the kit's threads may log while the game exits. */
std::string eventsFile() {
  static Immortal<EventsFile> file;
  const std::lock_guard lock(file->mutex);
  const auto now = std::chrono::steady_clock::now();
  if (file->readAt == std::chrono::steady_clock::time_point() ||
      now - file->readAt >= kFileNameKept) {
    file->name = os::environmentValue("GSK_SANDBOX_EVENTS").value_or("");
    file->readAt = now;
  }
  return file->name;
}

bool record(const char* call, std::initializer_list<std::pair<const char*, const char*>> texts) {
  const auto write = [&] {
    Json line{{"call", call}, {"process", os::currentProcessId()}};
    for (const auto& [name, value] : texts) {
      const std::string text = textOf(value);
      const bool isJson = std::string_view(name).ends_with("properties");
      line[name] = isJson ? parseJson(text).value_or(text) : Json(text);
    }
    const std::string file = eventsFile();
    return sandbox::appendLine(file.empty() ? nullptr : file.c_str(), compactJson(line));
  };
  return guarded(write, false);
}

}  // namespace

bool EventLogInitInstance(const char* appId, const char* regionTag) {
  return record(__func__, {{"app_id", appId}, {"region_tag", regionTag}});
}

bool EventLogSetGlobalProperties(const char* appId, const char* properties) {
  return record(__func__, {{"app_id", appId}, {"global_properties", properties}});
}

bool EventLogUnsetGlobalProperties(const char* appId, const char* propertyKeys) {
  return record(__func__, {{"app_id", appId}, {"property_keys", propertyKeys}});
}

bool EventLogEvent(const char* appId, const char* name, const char* properties) {
  return record(__func__, {{"app_id", appId}, {"name", name}, {"properties", properties}});
}

bool EventLogEventV2(const char* name, const char* properties) {
  return record(__func__, {{"name", name}, {"properties", properties}});
}

void EventLogUninitialize() {
  record(__func__, {});
}

const char* EventLogGetStaticPresetProperties(const char* appId) {
  record(__func__, {{"app_id", appId}});
  return ::strdup(R"({"device_model":"sandbox","os":"Linux"})");
}

void EventLogFree(const char* text) {
  record(__func__, {});
  std::free(const_cast<char*>(text));
}
