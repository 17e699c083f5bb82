#include "launcher/core/records.h"

#include "common/base/crypto.h"
#include "common/base/log.h"
#include "common/base/redact.h"
#include "common/base/text.h"
#include "launcher/core/json.h"
#include "platform/os/user_settings.h"

namespace gsk::launcher {
namespace {

constexpr char kAdInfoGroup[] = "RaVideVIVode";

// Of the codes of a pay result (-2 to 5, and 100 for the show-mouse notice), the longest written.
constexpr int kWidestPayCode = kResultShowMouse;

// The texts of a result that are only shown, in the order they give way. The rest (tokens, ids,
// addresses) would be wrong if cut.
constexpr const char* kShortenable[] = {"msgdetails", "message", "userName"};
// What a result can do without, emptied whole where cutting the texts is not enough: a login's
// avatar, for which the game then shows its own.
constexpr const char* kDroppable[] = {"face"};

constexpr std::pair<const char*, std::string PayOrderRequest::*> kPayOrderTexts[] = {
    {"gameId", &PayOrderRequest::gameId},
    {"uid", &PayOrderRequest::uid},
    {"game_open_id", &PayOrderRequest::gameOpenId},
    {"zoneId", &PayOrderRequest::zoneId},
    {"userName", &PayOrderRequest::userName},
    {"orderSign", &PayOrderRequest::orderSign},
    {"outTradeNo", &PayOrderRequest::outTradeNo},
    {"gameMoney", &PayOrderRequest::gameMoney},
    {"productName", &PayOrderRequest::productName},
    {"amount", &PayOrderRequest::amount},
    {"productDesc", &PayOrderRequest::productDesc},
    {"roleName", &PayOrderRequest::roleName},
    {"extensionInfo", &PayOrderRequest::extensionInfo},
    {"notifyUrl", &PayOrderRequest::notifyUrl},
    {"productId", &PayOrderRequest::productId},
    {"roleId", &PayOrderRequest::roleId},
    {"cpServerId", &PayOrderRequest::serverId},
    {"cpServerName", &PayOrderRequest::serverName},
    {"payType", &PayOrderRequest::payType},
};

JsonValue envelope(int code, const std::string& message, const std::string& details) {
  return JsonObject(
      {{"code", code}, {"data", JsonObject({{"message", message}, {"msgdetails", details}})}});
}

// Escapes make the written length uneven in the text's, so the longest fit is searched for.
void shortenToFit(JsonValue& result, const char* name, size_t bytes) {
  if (!Member(Member(result, "data"), name).isString()) return;
  JsonValue& member = result["data"][name];
  const std::string whole = member.asString();
  const auto keep = [&](size_t length) { member = std::string(truncateUtf8(whole, length)); };
  size_t fitting = 0;
  size_t tooLong = std::min(whole.size(), bytes) + 1;
  while (tooLong - fitting > 1) {
    const size_t middle = (fitting + tooLong) / 2;
    keep(middle);
    (WriteJson(result).size() <= bytes ? fitting : tooLong) = middle;
  }
  keep(fitting);
}

std::optional<JsonValue> parseRequest(std::string_view text, std::string_view kind) {
  auto json = ParseJson(text);
  if (!json) LOG_WARN("the {} request is not JSON", kind);
  return json;
}

std::string secretMember(const JsonValue& object, std::string_view name) {
  std::string secret = TextMember(object, name);
  rememberSecret(secret);
  return secret;
}

LoginRequest readLoginRequest(const JsonValue& json, std::string_view merchantName) {
  return {.gameId = TextMember(json, "gameid"),
          .appKey = secretMember(json, "appkey"),
          .merchantId = TextMember(json, merchantName),
          .zoneId = TextMember(json, "zoneid"),
          .cacheDir = TextMember(json, "cacheDir"),
          .backToLogin = BoolMember(json, "backtologin"),
          .window = UIntMember(json, "hwnd"),
          .requestTime = Int64Member(json, "ts")};
}

}  // namespace

std::string BuildResultJson(int code, const std::string& message, const std::string& details) {
  return WriteJson(envelope(code, message, details));
}

std::string BuildPayResultJson(int code, const std::string& outTradeNo, const std::string& message,
                               const std::string& details) {
  JsonValue result = envelope(code, message, details);
  result["outTradeNo"] = outTradeNo;
  return WriteJson(result);
}

std::string FitResultJson(const std::string& result, size_t bytes) {
  if (result.size() <= bytes) return result;
  auto json = ParseJson(result);
  if (!json) return result;
  const auto shortened = [&] {
    JsonValue copy = *json;
    for (const char* name : kShortenable) shortenToFit(copy, name, bytes);
    return WriteJson(copy);
  };
  if (std::string fitted = shortened(); fitted.size() <= bytes) return fitted;
  for (const char* name : kDroppable) {
    if (Member(Member(*json, "data"), name).isString()) (*json)["data"][name] = "";
  }
  return shortened();
}

std::optional<LoginRequest> ParseLoginRequestJson(std::string_view text) {
  const auto json = parseRequest(text, "login");
  if (!json) return std::nullopt;
  LoginRequest request = readLoginRequest(*json, "merchantID");
  request.autoLogin = BoolMember(*json, "autoLogin");
  request.showWelcome = TextMember(*json, "showWelcome");
  return request;
}

std::optional<LoginRequest> ParseQrLoginRequestJson(std::string_view text) {
  const auto json = parseRequest(text, "QR login");
  if (!json) return std::nullopt;
  return readLoginRequest(*json, "merchantid");
}

std::optional<AgreementRequest> ParseAgreementRequestJson(std::string_view text) {
  const auto json = parseRequest(text, "agreement");
  if (!json) return std::nullopt;
  return AgreementRequest{.gameId = TextMember(*json, "gameid"),
                          .appKey = secretMember(*json, "appkey"),
                          .linkUrl = TextMember(*json, "linkurl"),
                          .type = IntMember(*json, "type"),
                          .window = UIntMember(*json, "hwnd"),
                          .requestTime = Int64Member(*json, "ts")};
}

std::optional<PayOrderRequest> ParsePayOrderRequestJson(std::string_view text) {
  const auto json = parseRequest(text, "pay");
  if (!json) return std::nullopt;
  PayOrderRequest order{.accessKey = secretMember(*json, "accessKey"),
                        .appKey = secretMember(*json, "appKey"),
                        .requestTime = Int64Member(*json, "ts"),
                        .window = UIntMember(*json, "hwnd"),
                        .oneSdkInit = BoolMember(*json, "one_sdk_init")};
  for (const auto& [name, field] : kPayOrderTexts) order.*field = TextMember(*json, name);
  return order;
}

std::string CancelledPayResultJson(std::string_view orderText) {
  const std::optional<JsonValue> order = ParseJson(orderText);
  if (!order) return BuildResultJson(kResultCancelled, kPayCancelledMessage);
  return BuildPayResultJson(kResultCancelled, TextMember(*order, "outTradeNo"),
                            kPayCancelledMessage);
}

bool PayResultsCanCarryOrderNumber(std::string_view orderText, size_t bytes) {
  const std::optional<PayOrderRequest> order = ParsePayOrderRequestJson(orderText);
  return !order || BuildPayResultJson(kWidestPayCode, order->outTradeNo, "").size() <= bytes;
}

bool ParseCanPayJson(std::string_view text, CanPayReply& reply) {
  const JsonValue json = ParseJson(text).value_or(JsonValue());
  reply = {.code = AsInt(Member(json, "code")).value_or(CanPayReply::kUnreadable)};
  if (reply.code == CanPayReply::kUnreadable) return false;
  if (reply.code != 0) {
    reply.message = TextMember(json, "message");
    return false;
  }
  const JsonValue& data = Member(json, "data");
  reply.canPay = BoolMember(data, "can_pay");
  reply.dataMessage = TextMember(data, "message");
  return data.isObject();
}

std::string ReadAdInfo(std::string_view gameId) {
  const std::string stored = os::readUserSetting(kAdInfoGroup, gameId).value_or("");
  const std::string decoded = crypto::base64Decode(stored).value_or("");
  return decoded.substr(0, decoded.find('\0'));
}

std::string BuildReplayNoteJson(const ReplayNote& note) {
  JsonValue holds(::Json::arrayValue);
  for (const int id : note.holds) holds.append(id);
  return WriteJson(JsonObject({{"replay", note.count}, {"holds", holds}}));
}

std::optional<ReplayNote> ParseReplayNoteJson(std::string_view text) {
  const std::optional<JsonValue> json = ParseJson(text);
  if (!json || !json->isObject() || !Member(*json, "replay").isInt()) return std::nullopt;
  ReplayNote note{.count = IntMember(*json, "replay")};
  const JsonValue& holds = Member(*json, "holds");
  if (!holds.isArray()) return std::nullopt;
  for (const JsonValue& id : holds) {
    if (!id.isInt()) return std::nullopt;
    note.holds.push_back(id.asInt());
  }
  return note;
}

std::string RequestDigest(std::string_view text) {
  return crypto::base64Encode(crypto::sha256(text));
}

std::string BuildBroughtForwardNoteJson(const BroughtForwardNote& note) {
  return WriteJson(JsonObject({{"broughtForward", note.request}, {"digest", note.digest}}));
}

std::optional<BroughtForwardNote> ParseBroughtForwardNoteJson(std::string_view text) {
  const std::optional<JsonValue> json = ParseJson(text);
  if (!json || !json->isObject() || !Member(*json, "broughtForward").isInt() ||
      !Member(*json, "digest").isString()) {
    return std::nullopt;
  }
  return BroughtForwardNote{IntMember(*json, "broughtForward"), TextMember(*json, "digest")};
}

}  // namespace gsk::launcher
