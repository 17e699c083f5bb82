#include "accountsdk/core/net/api_table.h"

#include <algorithm>

#include "common/base/settings.h"
#include "common/qt/net/event_request.h"

namespace gsk::zksdk {
namespace {

using enum Method;

constexpr Endpoint kEndpoints[] = {
    {100, "/app/v1/config", Get},
    {200, "/general/v1/send_phone_code", PostJson},
    {201, "/general/v1/send_email_code", Unsent},
    {202, "/general/v1/server_time", Get},
    {203, "/general/v1/scan_status", Get},
    {204, "/general/v1/phone_code", Unsent},
    {205, "/general/v1/gen_scan/login", PostJson},
    {300, "/user/auth/v1/register_by_phone_code", Unsent},
    {301, "/user/auth/v1/token_by_phone_code", Unsent},
    {302, "/user/auth/v1/token_by_phone_password", PostJson},
    {303, "/user/auth/v2/token_by_phone_code", PostJson},
    {304, "/user/auth/v1/token_by_scan_code", PostJson},
    {305, "/user/auth/v1/token_by_third_party_token", PostJson},
    {306, "/user/auth/v1/bind_third_party_by_phone", PostJson},
    {307, "/user/auth/v1/confirm_bind_third_party", PostJson},
    {400, "/user/info/v1/logout", Unsent},
    {401, "/user/info/v1/basic", Get},
    {402, "/user/info/v1/additional", Unsent},
    {403, "/user/info/v1/token_by_cookie", Unsent},
    {404, "/user/info/v1/send_phone_code", PostJson},
    {405, "/user/info/v1/can_change_phone", Unsent},
    {406, "/user/info/v1/change_phone", Unsent},
    {407, "/user/info/v1/change_password", Unsent},
    {408, "/user/info/v1/bind_email", Unsent},
    {409, "/user/info/v1/update_agreement", PostJson},
    {411, "/user/oauth2/v1/grant_info", Unsent},
    {412, "/user/info/v1/reset_other_token", Unsent},
    {413, "/user/online/v1/loginout", PostJson},
    {414, "/user/info/v1/scan_login", Unsent},
    {416, "/user/info/v1/need_cloud_auth", Unsent},
    {417, "/user/info/v1/cloud_auth", Unsent},
    {419, "/user/info/v1/authenticate", PostJson},
    {420, "/user/info/v1/can_deactivate", Unsent},
    {422, "/user/info/v1/request_deactivate", Unsent},
    {423, "/user/info/v1/cancel_deactivate", PostJson},
    {424, "/user/oauth2/v1/cancel_unbind_grant", PostJson},
    {425, "/user/oauth2/v2/grant", PostJson},
    {433, "/user/info/v1/device_token_by_phone", PostJson},
    {434, "/user/info/v1/bind_device", PostJson},
    {500, "/user/pay/order/v1/create/app/alipay", Unsent},
    {501, "/user/pay/order/v1/create/app/wechat", Unsent},
    {502, "/user/pay/v1/query_dlc_product", Get},
    {503, "/user/pay/v1/query_app_order", Get},
    {504, "/pay/v1/query_show_app_product", Unsent},
    {505, "/pay/v1/query_app_product_list/appStore", Unsent},
    {506, "/user/pay/order/v2/create/app_product", PostJson},
    {507, "/user/pay/order/v2/create/app_product/alipay", PostJson},
    {508, "/user/pay/order/v2/create/app_product/wechat", PostJson},
    {509, "/user/pay/order/v2/create/app_product/appstore", Unsent},
    {511, "/pay/order/v2/check/alipay", PostJson},
    {512, "/pay/order/v2/check/wechat", PostJson},
    {513, "/pay/order/v2/check/appstore", Unsent},
    {514, "/pay/order/v1/state", Get},
    {600, "/oauth2/auth/v1/token_by_code", Unsent},
    {601, "/oauth2/info/v1/basic", Unsent},
    {2000, "/oauth2/v1/device/code", PostForm, Host::TapTapOAuth},
    {2001, "/oauth2/v1/token", PostForm, Host::TapTapOAuth},
};

static_assert(std::ranges::is_sorted(kEndpoints, {}, &Endpoint::id));

}  // namespace

std::span<const Endpoint> endpoints() {
  return kEndpoints;
}

const Endpoint* findEndpoint(NetworkEventId id) {
  const auto found = std::ranges::lower_bound(kEndpoints, id, {}, &Endpoint::id);
  return found != std::end(kEndpoints) && found->id == id ? found : nullptr;
}

std::string_view apiPath(NetworkEventId id) {
  const Endpoint* endpoint = findEndpoint(id);
  return endpoint ? endpoint->path : std::string_view();
}

QString accountBaseUrl(int serverType) {
  return serverBaseUrl("account", serverType);
}

QString endpointAddress(NetworkEventId id, int serverType) {
  const Endpoint* endpoint = findEndpoint(id);
  if (!endpoint) return accountBaseUrl(serverType);
  const QString path = QString::fromLatin1(endpoint->path.data(), int(endpoint->path.size()));
  if (endpoint->host == Host::TapTapOAuth) {
    return QString::fromStdString(Settings::instance().host("taptap_oauth").value_or("")) + path;
  }
  return accountBaseUrl(serverType) + path;
}

}  // namespace gsk::zksdk
