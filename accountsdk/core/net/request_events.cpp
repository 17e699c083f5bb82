#include "accountsdk/core/net/request_events.h"

#include <algorithm>
#include <iterator>

namespace gsk::zksdk {
namespace {

using enum EventProperty;
using enum EventKind;

constexpr uint16_t kLoginStart = LoginModel | LoginMethod | DataSource | ManMachineVerify;
constexpr uint16_t kLoginEnd = DataSource | LoginMethod | LoginModel;
constexpr uint16_t kModelStart = LoginModel | DataSource | ManMachineVerify;
constexpr uint16_t kModelEnd = LoginModel | DataSource;
constexpr uint16_t kTokenStart = DataSource | LoginType | ManMachineVerify;
constexpr uint16_t kTokenEnd = DataSource | LoginType;

constexpr RequestEvents kEvents[] = {
    {api::kAppConfig,
     {"zk_c_config_start", DataSource | RequestType, Plain},
     {"zk_c_config_end", DataSource | RequestType, Server}},
    {api::kSendPhoneCode,
     {"zk_c_sendPhoneCode_start", DataSource | SendType | ManMachineVerify, Plain},
     {"zk_c_sendPhoneCode_end", DataSource | SendType, Server}},
    {api::kGenerateScanLogin,
     {"c_qr_code_generate_request_start", DataSource | ManMachineVerify, Plain},
     {"c_qr_code_generate_request_end", DataSource | ResultType, LoginAndServer}},
    {api::kTokenByPhonePassword,
     {"zk_c_getToken_start", kTokenStart, Plain},
     {"zk_c_getToken_end", kTokenEnd, Server},
     2},
    {api::kTokenByPhoneCodeV2,
     {"zk_c_getToken_start", kTokenStart, Plain},
     {"zk_c_getToken_end", kTokenEnd, Server},
     1},
    {api::kTokenByScanCode,
     {"zk_c_getToken_start", kTokenStart, Plain},
     {"zk_c_getToken_end", kTokenEnd, Server},
     4},
    {api::kUserBasicInfo,
     {"zk_c_basic_start", kLoginStart, Login},
     {"zk_c_basic_end", kLoginEnd, LoginAndServer}},
    {api::kUpdateAgreement,
     {"zk_c_updateAgreement_start", kLoginStart, Login},
     {"zk_c_updateAgreement_end", kModelEnd, LoginAndServer}},
    {api::kAuthenticate,
     {"zk_c_authenticate_start", kModelStart, LoginRequest},
     {"zk_c_authenticate_end", kModelEnd, LoginAndServer}},
    {api::kCancelUnbindGrant,
     {"zk_c_cancelUnbindGrant_start", kModelStart, Login},
     {"zk_c_cancelUnbindGrant_end", kModelEnd, LoginAndServer}},
    {api::kGrant,
     {"zk_c_grant_start", kLoginStart, Login},
     {"zk_c_grant_end", kLoginEnd, LoginAndServer}},
    {api::kBindDevice,
     {"c_bind_device_start", kLoginStart | DeviceId, Login},
     {"c_bind_device_end", LoginModel | DeviceId | LoginMethod, LoginAndServer}},
    {api::kAppOrder,
     {"c_app_purchase_query_start", kLoginStart, Login},
     {"c_app_purchase_query_end", kModelEnd, LoginAndServer}},
};

static_assert(std::ranges::is_sorted(kEvents, {}, &RequestEvents::id));

}  // namespace

std::string_view eventPropertyName(EventProperty property) {
  switch (property) {
    case DataSource:
      return "data_source";
    case RequestType:
      return "request_type";
    case SendType:
      return " send_type";
    case ManMachineVerify:
      return "is_man_machine_verify";
    case LoginType:
      return "login_type";
    case LoginModel:
      return "login_model";
    case LoginMethod:
      return "login_method";
    case DeviceId:
      return "zk_device_id";
    case ResultType:
      return "result_type";
  }
  return {};
}

const RequestEvents* findRequestEvents(NetworkEventId id) {
  const auto found = std::ranges::lower_bound(kEvents, id, {}, &RequestEvents::id);
  return found != std::end(kEvents) && found->id == id ? found : nullptr;
}

}  // namespace gsk::zksdk
