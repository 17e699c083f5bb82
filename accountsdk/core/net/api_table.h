#pragma once

#include <span>
#include <string_view>

#include <QString>

// The endpoints of the account service and of the outside platform's OAuth2 server.
namespace gsk::zksdk {

/** Names an endpoint. */
using NetworkEventId = int;

namespace api {
inline constexpr NetworkEventId kAppConfig = 100;
inline constexpr NetworkEventId kSendPhoneCode = 200;
inline constexpr NetworkEventId kSendEmailCode = 201;
inline constexpr NetworkEventId kServerTime = 202;
inline constexpr NetworkEventId kScanStatus = 203;
inline constexpr NetworkEventId kPhoneCode = 204;
inline constexpr NetworkEventId kGenerateScanLogin = 205;
inline constexpr NetworkEventId kRegisterByPhoneCode = 300;
inline constexpr NetworkEventId kTokenByPhoneCode = 301;
inline constexpr NetworkEventId kTokenByPhonePassword = 302;
inline constexpr NetworkEventId kTokenByPhoneCodeV2 = 303;
inline constexpr NetworkEventId kTokenByScanCode = 304;
inline constexpr NetworkEventId kTokenByThirdPartyToken = 305;
inline constexpr NetworkEventId kBindThirdPartyByPhone = 306;
inline constexpr NetworkEventId kConfirmBindThirdParty = 307;
inline constexpr NetworkEventId kLogout = 400;
inline constexpr NetworkEventId kUserBasicInfo = 401;
inline constexpr NetworkEventId kUserSendPhoneCode = 404;
inline constexpr NetworkEventId kUpdateAgreement = 409;
/** The online state: playing or paused. */
inline constexpr NetworkEventId kOnlineLogout = 413;
inline constexpr NetworkEventId kAuthenticate = 419;
inline constexpr NetworkEventId kCancelDeactivate = 423;
inline constexpr NetworkEventId kCancelUnbindGrant = 424;
inline constexpr NetworkEventId kGrant = 425;
inline constexpr NetworkEventId kDeviceTokenByPhone = 433;
inline constexpr NetworkEventId kBindDevice = 434;
inline constexpr NetworkEventId kDlcProducts = 502;
inline constexpr NetworkEventId kAppOrder = 503;
inline constexpr NetworkEventId kShowAppProduct = 504;
inline constexpr NetworkEventId kPaymentConfig = 506;
inline constexpr NetworkEventId kAlipayOrder = 507;
inline constexpr NetworkEventId kWechatOrder = 508;
inline constexpr NetworkEventId kCheckAlipay = 511;
inline constexpr NetworkEventId kCheckWechat = 512;
inline constexpr NetworkEventId kOrderState = 514;
inline constexpr NetworkEventId kTapTapDeviceCode = 2000;
inline constexpr NetworkEventId kTapTapToken = 2001;
}  // namespace api

enum class Method {
  /** In the table for completeness; the library does not call it. */
  Unsent,
  Get,
  /** A JSON object in Qt's indented layout. */
  PostJson,
  PostForm,
};

/** Which [hosts] entry serves an endpoint. */
enum class Host {
  /** That of the server type: account_prod, account_dev, account_staging or account_stable. */
  Account,
  /** taptap_oauth, whatever the server type. */
  TapTapOAuth,
};

struct Endpoint {
  NetworkEventId id;
  std::string_view path;
  Method method;
  Host host = Host::Account;
};

/** Every endpoint, in the order of their ids. */
std::span<const Endpoint> endpoints();
/** Null for an id that is not in the table. */
const Endpoint* findEndpoint(NetworkEventId id);
/** Empty for an id that is not in the table. */
std::string_view apiPath(NetworkEventId id);

/** The account service's base address for a server type (0 production, 1 development, 2 staging,
 *  3 stable), without a trailing slash. Empty for another type or when [hosts] has none. */
QString accountBaseUrl(int serverType);

/** Where a request for the id goes: the base address of its host, then its path. A part that is
 *  unknown is left out, so the request fails in the network layer. */
QString endpointAddress(NetworkEventId id, int serverType);

}  // namespace gsk::zksdk
