#pragma once

#include <cstdint>
#include <string_view>

#include "accountsdk/core/net/api_table.h"

// The telemetry events that mark the start and the end of the account requests that report them.
namespace gsk::zksdk {

/** A common property of the request events; see eventPropertyName. */
enum class EventProperty : uint16_t {
  DataSource = 1 << 0,
  RequestType = 1 << 1,
  SendType = 1 << 2,
  ManMachineVerify = 1 << 3,
  LoginType = 1 << 4,
  LoginModel = 1 << 5,
  LoginMethod = 1 << 6,
  DeviceId = 1 << 7,
  ResultType = 1 << 8,
};

constexpr uint16_t operator|(EventProperty a, EventProperty b) {
  return uint16_t(a) | uint16_t(b);
}
constexpr uint16_t operator|(uint16_t a, EventProperty b) {
  return a | uint16_t(b);
}

/** "data_source", "request_type", " send_type" (with its leading blank), ... */
std::string_view eventPropertyName(EventProperty property);

/** How an event is reported: as it is, or with the login's and the reply's properties added. */
enum class EventKind {
  Plain,
  Login,
  LoginRequest,
  Server,
  LoginAndServer,
};

struct RequestEvent {
  std::string_view name;
  /** EventProperty values or'ed together. */
  uint16_t properties;
  EventKind kind;
};

struct RequestEvents {
  NetworkEventId id;
  RequestEvent start;
  RequestEvent end;
  /** The "login_type" of the token requests; 0 where the login method decides it. */
  int loginType = 0;
};

/** Null for a request that reports no events. */
const RequestEvents* findRequestEvents(NetworkEventId id);

inline bool hasProperty(const RequestEvent& event, EventProperty property) {
  return (event.properties & uint16_t(property)) != 0;
}

}  // namespace gsk::zksdk
