#include "accountsdk/core/manage/sdk_event_log.h"

#include <nlohmann/json.hpp>

#include <atomic>

#include <QJsonDocument>

#include "accountsdk/core/manage/zksdk_data.h"
#include "common/account/device_identity.h"
#include "common/base/crypto.h"
#include "common/base/immortal.h"
#include "common/base/json.h"
#include "common/base/log.h"
#include "common/base/redact.h"
#include "common/base/settings.h"
#include "common/base/text.h"
#include "common/qt/net/event_request.h"
#include "platform/os/module.h"

namespace gsk::zksdk {
namespace {

using InitInstance = bool(const char* key, const char* region);
using SetGlobal = bool(const char* key, const char* json);
using UnsetGlobal = bool(const char* key, const char* name);
using SendEvent = bool(const char* key, const char* name, const char* json);
using Uninitialize = void();
using PresetProperties = const char*(const char* key);
using FreeText = void(const char* text);

struct Entries {
  std::atomic<InitInstance*> initInstance = nullptr;
  std::atomic<SetGlobal*> setGlobal = nullptr;
  std::atomic<UnsetGlobal*> unsetGlobal = nullptr;
  std::atomic<SendEvent*> event = nullptr;
  std::atomic<Uninitialize*> uninitialize = nullptr;
  std::atomic<PresetProperties*> presetProperties = nullptr;
  std::atomic<FreeText*> free = nullptr;
};

Entries& entries() {
  static Immortal<Entries> found;
  return *found;
}

// The event-log service's instance for production, and the one for every test environment.
constexpr std::string_view kProductionKey = "zksdk_events_prod";
constexpr std::string_view kTestKey = "zksdk_events_test";

/** The properties in the indented layout that every JSON text of the library has. */
std::string eventText(const Json& properties) {
  const Json& object = properties.is_object() ? properties : Json::object();
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(compactJson(object)));
  return redact(document.toJson(QJsonDocument::Indented).toStdString());
}

/** Adds a property unless the caller gave it already. */
void add(Json& properties, std::string_view name, Json value) {
  if (!properties.is_object()) properties = Json::object();
  properties.emplace(std::string(name), std::move(value));
}

/** "login_type" of the login flows, for the methods that have one. */
void addLoginType(Json& properties, int loginMethod, bool withDeviceCode) {
  switch (loginMethod) {
    case 0:
      return add(properties, "login_type", 2);
    case 1:
      return add(properties, "login_type", 1);
    case 4:
      return add(properties, "login_type", 4);
    case 6:
      if (withDeviceCode) add(properties, "login_type", 3);
      return;
    default:
      return;
  }
}

// Which common properties an event of a request carries.
enum Property : unsigned {
  kDataSource = 1u << 0,
  kRequestType = 1u << 1,
  kSendType = 1u << 2,
  kManMachine = 1u << 3,
  kLoginModel = 1u << 4,
  kLoginMethod = 1u << 5,
  kDeviceId = 1u << 6,
  kResultType = 1u << 7,
};

enum class How { Plain, Login, LoginRequest, Server, LoginServer };

struct RequestEvents {
  int apiId;
  const char* start;
  unsigned startProperties;
  How startHow;
  const char* end;
  unsigned endProperties;
  How endHow;
  /** 0 for none. */
  int loginType = 0;
};

constexpr RequestEvents kRequestEvents[] = {
    {100, "zk_c_config_start", kDataSource | kRequestType, How::Plain, "zk_c_config_end",
     kDataSource | kRequestType, How::Server},
    {200, "zk_c_sendPhoneCode_start", kDataSource | kSendType | kManMachine, How::Plain,
     "zk_c_sendPhoneCode_end", kDataSource | kSendType, How::Server},
    {205, "c_qr_code_generate_request_start", kDataSource | kManMachine, How::Plain,
     "c_qr_code_generate_request_end", kDataSource | kResultType, How::LoginServer},
    {302, "zk_c_getToken_start", kDataSource | kManMachine, How::Plain, "zk_c_getToken_end",
     kDataSource, How::Server, 2},
    {303, "zk_c_getToken_start", kDataSource | kManMachine, How::Plain, "zk_c_getToken_end",
     kDataSource, How::Server, 1},
    {304, "zk_c_getToken_start", kDataSource | kManMachine, How::Plain, "zk_c_getToken_end",
     kDataSource, How::Server, 4},
    {401, "zk_c_basic_start", kLoginModel | kLoginMethod | kDataSource | kManMachine, How::Login,
     "zk_c_basic_end", kDataSource | kLoginMethod | kLoginModel, How::LoginServer},
    {409, "zk_c_updateAgreement_start", kLoginModel | kLoginMethod | kDataSource | kManMachine,
     How::Login, "zk_c_updateAgreement_end", kLoginModel | kDataSource, How::LoginServer},
    {419, "zk_c_authenticate_start", kLoginModel | kDataSource | kManMachine, How::LoginRequest,
     "zk_c_authenticate_end", kLoginModel | kDataSource, How::LoginServer},
    {424, "zk_c_cancelUnbindGrant_start", kLoginModel | kDataSource | kManMachine, How::Login,
     "zk_c_cancelUnbindGrant_end", kLoginModel | kDataSource, How::LoginServer},
    {425, "zk_c_grant_start", kLoginModel | kLoginMethod | kDataSource | kManMachine, How::Login,
     "zk_c_grant_end", kDataSource | kLoginMethod | kLoginModel, How::LoginServer},
    {434, "c_bind_device_start", kLoginModel | kDeviceId | kLoginMethod | kDataSource | kManMachine,
     How::Login, "c_bind_device_end", kLoginModel | kDeviceId | kLoginMethod, How::LoginServer},
    {503, "c_app_purchase_query_start", kLoginModel | kLoginMethod | kDataSource | kManMachine,
     How::Login, "c_app_purchase_query_end", kLoginModel | kDataSource, How::LoginServer},
};

const RequestEvents* requestEvents(int apiId) {
  for (const RequestEvents& row : kRequestEvents) {
    if (row.apiId == apiId) return &row;
  }
  return nullptr;
}

/** The properties in the table's order, as far as they are known here. */
Json commonProperties(unsigned wanted, const RequestEvents& row, bool manMachine,
                      const BasicStatus* envelope) {
  const QZksdkData& data = QZksdkData::instance();
  Json properties = Json::object();
  if (wanted & kLoginModel)
    add(properties, "login_model", SdkEventLog::loginModel(data.getLoginMethod()));
  if (wanted & kDeviceId) add(properties, "zk_device_id", DeviceIdentity::instance().getDeviceId());
  if (wanted & kLoginMethod) add(properties, "login_method", 1);
  if (wanted & kDataSource) add(properties, "data_source", "client");
  if (wanted & kRequestType) {
    add(properties, "request_type", data.getLoginStatus() == LoginStatus::LoggingIn ? 2 : 1);
  }
  if (wanted & kSendType) add(properties, " send_type", 1);
  if (row.loginType) add(properties, "login_type", row.loginType);
  if (wanted & kManMachine) add(properties, "is_man_machine_verify", manMachine);
  if ((wanted & kResultType) && envelope) {
    add(properties, "result_type", envelope->status == BasicStatus::kSuccess ? "succeed" : "fail");
  }
  return properties;
}

}  // namespace

void N7Eventlog::Init() {
  const auto library = os::Library::loadSibling("zururovazodoz");
  if (!library) LOG_ERROR("load zururovazodoz error:{}", library.error());
  Entries& found = entries();
  found.initInstance = library.find<InitInstance>("EventLogInitInstance");
  found.setGlobal = library.find<SetGlobal>("EventLogSetGlobalProperties");
  found.unsetGlobal = library.find<UnsetGlobal>("EventLogUnsetGlobalProperties");
  found.event = library.find<SendEvent>("EventLogEvent");
  found.uninitialize = library.find<Uninitialize>("EventLogUninitialize");
  found.presetProperties = library.find<PresetProperties>("EventLogGetStaticPresetProperties");
  found.free = library.find<FreeText>("EventLogFree");
}

SdkEventLog& SdkEventLog::instance() {
  static Immortal<SdkEventLog> log;
  return *log;
}

std::string SdkEventLog::key() const {
  const std::lock_guard lock(mutex_);
  return key_;
}

void SdkEventLog::init() {
  const QZksdkData& data = QZksdkData::instance();
  const int serverType = data.getServerType();
  const std::string key =
      Settings::instance().key(serverType == 0 ? kProductionKey : kTestKey).value_or("");
  {
    const std::lock_guard lock(mutex_);
    key_ = key;
  }
  if (const auto initInstance = entries().initInstance.load()) initInstance(key.c_str(), "cn");
  setGlobalProperties({{"app_id", data.appCode()},
                       {"sdk_vn", kVersion},
                       {"sdk_vc", kVersion},
                       {"sdk_track_id", replaceAll(crypto::randomUuid(), "-", "")},
                       {"subpackage_id", data.getPackageName()},
                       {"environment", environmentName(serverType)}});
}

void SdkEventLog::setGlobalProperties(const Json& properties) {
  if (const auto set = entries().setGlobal.load())
    set(key().c_str(), eventText(properties).c_str());
}

void SdkEventLog::unsetGlobalProperty(std::string_view name) {
  if (const auto unset = entries().unsetGlobal.load())
    unset(key().c_str(), std::string(name).c_str());
}

bool SdkEventLog::logEvent(std::string_view name) {
  return logEvent(name, Json::object());
}

bool SdkEventLog::logEvent(std::string_view name, const Json& properties) {
  const auto send = entries().event.load();
  return send && send(key().c_str(), std::string(name).c_str(), eventText(properties).c_str());
}

bool SdkEventLog::logLoginEvent(int loginMethod, std::string_view name, Json properties) {
  addLoginType(properties, loginMethod, true);
  return logEvent(name, properties);
}

void SdkEventLog::logLoginRequestEvent(int loginMethod, std::string_view name, Json properties) {
  addLoginType(properties, loginMethod, false);
  add(properties, "is_man_machine_verify", false);
  logEvent(name, properties);
}

void SdkEventLog::logServerEvent(std::string_view name, const BasicStatus& envelope,
                                 Json properties) {
  if (envelope.customStatus == 0) return;
  if (!properties.is_object()) properties = Json::object();
  if (!envelope.msg.isEmpty()) add(properties, "zk_s_msg", envelope.msg.toStdString());
  if (envelope.status != BasicStatus::kNoStatus) {
    add(properties, "zk_s_status", std::to_string(envelope.status));
  }
  if (envelope.httpCode > 0) add(properties, "zk_s_code", std::to_string(envelope.httpCode));
  logEvent(name, properties);
}

void SdkEventLog::logLoginServerEvent(int loginMethod, std::string_view name,
                                      const BasicStatus& envelope, Json properties) {
  addLoginType(properties, loginMethod, false);
  logServerEvent(name, envelope, std::move(properties));
}

void SdkEventLog::logRequestStart(int apiId, bool manMachineVerified) {
  const RequestEvents* row = requestEvents(apiId);
  if (!row) return;
  Json properties = commonProperties(row->startProperties, *row, manMachineVerified, nullptr);
  const int method = QZksdkData::instance().getLoginMethod();
  switch (row->startHow) {
    case How::Login:
      logLoginEvent(method, row->start, std::move(properties));
      break;
    case How::LoginRequest:
      logLoginRequestEvent(method, row->start, std::move(properties));
      break;
    default:
      logEvent(row->start, properties);
      break;
  }
}

void SdkEventLog::logRequestEnd(int apiId, const BasicStatus& envelope) {
  const RequestEvents* row = requestEvents(apiId);
  if (!row) return;
  Json properties = commonProperties(row->endProperties, *row, false, &envelope);
  const int method = QZksdkData::instance().getLoginMethod();
  if (row->endHow == How::LoginServer) {
    logLoginServerEvent(method, row->end, envelope, std::move(properties));
  } else {
    logServerEvent(row->end, envelope, std::move(properties));
  }
}

std::string SdkEventLog::staticPresetProperties() {
  const auto preset = entries().presetProperties.load();
  const char* text = preset ? preset(key().c_str()) : nullptr;
  std::string copy = textOf(text);
  if (text) {
    if (const auto free = entries().free.load()) free(text);
  }
  return copy;
}

int SdkEventLog::loginModel(int loginMethod) {
  switch (loginMethod) {
    case 0:
    case 1:
    case 4:
      return 1;
    case 2:
      return 2;
    case 3:
      return 4;
    case 5:
      return 3;
    case 6:
      return 5;
    default:
      return 0;
  }
}

std::string_view SdkEventLog::qrCodeStatusName(int status) {
  if (status == 0) return "authorized";
  if (status == -1000) return "expired";
  return "available";
}

}  // namespace gsk::zksdk
