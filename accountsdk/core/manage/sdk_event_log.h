#pragma once

#include <nlohmann/json_fwd.hpp>

#include <mutex>
#include <string>
#include <string_view>

#include "common/qt/net/basic_status.h"

namespace gsk::zksdk {

using Json = nlohmann::json;

/** The library's version, as telemetry and the log name it. */
inline constexpr std::string_view kVersion = "1.21.2.0";

/** The publisher's event-log library beside this one. Its entries are found once, from
 *  ZkSdkInitLibrary; without the library every call does nothing. Any thread. */
class N7Eventlog {
 public:
  static void Init();
};

/** The library's telemetry. Every text is redacted before it leaves. A property that a caller put
 *  in first is never replaced by one that is added for it. Any thread. */
class SdkEventLog {
 public:
  static SdkEventLog& instance();

  /** Chooses the instance by the server type and sets the global properties. Every ZkSdkInit. */
  void init();

  void setGlobalProperties(const Json& properties);
  void unsetGlobalProperty(std::string_view name);
  /** Without properties. */
  bool logEvent(std::string_view name);
  bool logEvent(std::string_view name, const Json& properties);
  bool logLoginEvent(int loginMethod, std::string_view name, Json properties);
  void logLoginRequestEvent(int loginMethod, std::string_view name, Json properties);
  /** Nothing when the envelope's customStatus is 0. */
  void logServerEvent(std::string_view name, const BasicStatus& envelope, Json properties);
  void logLoginServerEvent(int loginMethod, std::string_view name, const BasicStatus& envelope,
                           Json properties);

  /** The start and end events of an account-service request, by its API id; none for most. */
  void logRequestStart(int apiId, bool manMachineVerified);
  void logRequestEnd(int apiId, const BasicStatus& envelope);

  /** The device's preset properties, as the event-log library has them; empty without it. */
  std::string staticPresetProperties();

  /** How a login method is named in telemetry. */
  static int loginModel(int loginMethod);
  static std::string_view qrCodeStatusName(int status);

 private:
  std::string key() const;

  mutable std::mutex mutex_;
  std::string key_;
};

}  // namespace gsk::zksdk
