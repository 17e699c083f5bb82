#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/core/launch_params.h"

// What the collector receives. The odd spellings are the collector's.
namespace gsk::launcher {

struct DeviceIdentity {
  std::string systemUuid;
  std::string macAddress;
  std::string cpuId;
  std::string baseBoardSerial;
  std::string osVersion;
  /** Made from the hardware. */
  std::string udid;
  /** Made once for this user and stored. */
  std::string udid2;

  static DeviceIdentity read();
};

/** Who reports. */
struct RecordSource {
  DeviceIdentity device;
  LaunchParams launch;
  std::string userId;
};

struct EventLogRecord {
  std::string eventId;
  std::string category;
  std::string extra;
  bool custom = false;
};

struct SdkLineLogRecord {
  /** The only action that carries a key and a value. */
  static constexpr char kLogAction[] = "game_sdk_log";

  int level = 1;
  std::string action;
  std::string key;
  std::string value;
};

// Each call gives the record a new id and the present time, and masks the secrets in it.
std::string BuildEventLogRecordJson(const EventLogRecord& record, const RecordSource& source);
std::string BuildSdkLineLogJson(const SdkLineLogRecord& record, const RecordSource& source);

/** A stored event message with `msgDate` for its date; none if the text is no such message. */
std::optional<std::string> RedateEventMessageJson(std::string_view text,
                                                  const std::string& msgDate);

}  // namespace gsk::launcher
