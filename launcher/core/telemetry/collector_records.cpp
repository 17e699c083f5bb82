#include "launcher/core/telemetry/collector_records.h"

#include "common/base/clock.h"
#include "common/base/redact.h"
#include "common/base/text.h"
#include "launcher/core/json.h"
#include "launcher/core/util/digests.h"
#include "launcher/core/util/text.h"
#include "launcher/core/version.h"
#include "platform/os/machine.h"
#include "platform/os/user_settings.h"

namespace gsk::launcher {
namespace {

constexpr char kUdid2Group[] = "RIZOVUDEVORUDOVO";
constexpr char kUdid2Name[] = "UDID2";
constexpr char kCustomType[] = "CURSTOM";
constexpr int kEventLevel = 2;

std::string storedUdid2() {
  if (const auto stored = os::readUserSetting(kUdid2Group, kUdid2Name)) {
    return std::string(trim(*stored));
  }
  std::string fresh = MakeGuidText();
  os::writeUserSetting(kUdid2Group, kUdid2Name, fresh);
  return fresh;
}

std::string wrap(JsonValue entry) {
  JsonValue record;
  record["logs"].append(std::move(entry));
  return WriteJson(record);
}

std::string newRecord(const RecordSource& source, int level, int64_t now, const JsonValue& kvs) {
  return wrap(JsonObject({{"log_id", MakeGuidText()},
                          {"trace_id", source.launch.traceId},
                          {"level", level},
                          {"ts", now},
                          {"kvs", kvs}}));
}

/** Copies members of a stored message, and notes one that has the wrong type. */
class MessageReader {
 public:
  template <class Value>
  void copy(const JsonValue& from, JsonValue& to, std::initializer_list<const char*> names,
            std::optional<Value> (*convert)(const JsonValue&)) {
    for (const char* name : names) {
      const JsonValue& member = Member(from, name);
      const auto value = convert(member);
      sound_ = sound_ && (value || member.isNull());
      to[name] = value.value_or(Value());
    }
  }
  bool sound() const { return sound_; }

 private:
  bool sound_ = true;
};

std::optional<JsonValue> ParseEventMessageJson(std::string_view text) {
  const JsonValue json = ParseJson(text).value_or(JsonValue());
  const JsonValue& logs = Member(json, "logs");
  if (!logs.isArray() || logs.empty()) return std::nullopt;
  const JsonValue& kvs = Member(logs[0], "kvs");
  if (!kvs.isObject() || kvs.empty()) return std::nullopt;

  JsonValue entry;
  MessageReader reader;
  reader.copy(logs[0], entry, {"log_id", "trace_id"}, AsText);
  reader.copy(logs[0], entry, {"level"}, AsInt);
  reader.copy(logs[0], entry, {"ts"}, AsInt64);
  reader.copy(kvs, entry["kvs"], {"msgId"}, AsInt64);
  reader.copy(kvs, entry["kvs"],
              {"msgNo", "msgDate", "uid", "gameId", "occurrenceTime", "eventCategory",
               "eventSubject", "runVersion", "clientLifeCycleId"},
              AsText);
  return reader.sound() ? std::optional(entry) : std::nullopt;
}

}  // namespace

DeviceIdentity DeviceIdentity::read() {
  DeviceIdentity device{.systemUuid = os::systemUuid(),
                        .macAddress = os::macAddress(),
                        .cpuId = os::cpuId(),
                        .baseBoardSerial = os::baseBoardSerial(),
                        .osVersion = os::osVersion(),
                        .udid2 = storedUdid2()};
  device.udid =
      Md5HexUpper(device.baseBoardSerial + device.cpuId + device.macAddress + device.systemUuid);
  return device;
}

std::string BuildEventLogRecordJson(const EventLogRecord& record, const RecordSource& source) {
  const auto& [device, launch, userId] = source;
  const int64_t now = epochMilliseconds();
  const std::string extra = redact(record.extra);
  const bool isJson = ParseJson(extra).has_value();
  return newRecord(source, kEventLevel, now,
                   JsonObject({{"uid", userId},
                               {"event_id", record.eventId},
                               {"base_board_serial", device.baseBoardSerial},
                               {"cpu_serial", device.cpuId},
                               {"game_id", launch.gameId},
                               {"bd_id", ""},
                               {"mac_id", device.macAddress},
                               {"system_uuid", device.systemUuid},
                               {"sdk_ver", kSdkVersion},
                               {"page_name", record.category},
                               {"log_time", LogTimeText(now)},
                               {"udid", device.udid},
                               {"pf_ver", device.osVersion},
                               {"extensions", isJson ? extra : ""},
                               {"my_extensions", isJson ? "" : extra},
                               {"log_type", record.custom ? kCustomType : "PRODUCT"},
                               {"channel_id", launch.channelId},
                               {"udid2", device.udid2},
                               {"one_sdk_ver", launch.oneSdkVersion},
                               {"sdk_type", kSdkType},
                               {"game_version", launch.gameVersion},
                               {"project_name", "WKT"}}));
}

std::string BuildSdkLineLogJson(const SdkLineLogRecord& record, const RecordSource& source) {
  const auto& [device, launch, userId] = source;
  JsonValue kvs = JsonObject({{"ActionName", record.action},
                              {"SystemUuid", device.systemUuid},
                              {"MacId", device.macAddress},
                              {"CPUSerial", device.cpuId},
                              {"BaseBoardSerial", device.baseBoardSerial},
                              {"Guid", ""},
                              {"GameId", launch.gameId},
                              {"Version", kSdkVersion},
                              {"GameVersion", launch.gameVersion},
                              {"Uid", userId},
                              {"log_type", kCustomType},
                              {"channel_id", launch.channelId},
                              {"udid2", device.udid2},
                              {"ProjectName", "Ferrule"}});
  if (record.action == SdkLineLogRecord::kLogAction) {
    kvs["AdditionalData"] =
        WriteJson(JsonObject({{"logkey", record.key}, {"logvaule", redact(record.value)}}));
  }
  return newRecord(source, record.level, epochMilliseconds(), kvs);
}

std::optional<std::string> RedateEventMessageJson(std::string_view text,
                                                  const std::string& msgDate) {
  auto entry = ParseEventMessageJson(text);
  if (!entry) return std::nullopt;
  (*entry)["kvs"]["msgDate"] = msgDate;
  return wrap(std::move(*entry));
}

}  // namespace gsk::launcher
