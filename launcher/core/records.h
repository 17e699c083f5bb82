#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's requests and the launcher's results. A request parser gives none only for a text that
// is not JSON, and has the log and telemetry mask the keys it finds. Times are milliseconds since
// 1970, and `window` is the id of the game's window.
namespace gsk::launcher {

inline constexpr int kResultOk = 0;
inline constexpr int kResultClosed = -1;
inline constexpr int kResultCancelled = -2;
inline constexpr int kResultShowMouse = 100;

inline constexpr char kPayCancelledMessage[] = "取消支付";
inline constexpr char kShowMouseMessage[] = "显示SDK弹框,需要显示出鼠标";

std::string BuildResultJson(int code, const std::string& message, const std::string& details = "");
std::string BuildPayResultJson(int code, const std::string& outTradeNo, const std::string& message,
                               const std::string& details = "");

/** A result of at most `bytes` bytes, shortened in its details, then in its message and then in
 *  its user name if need be, and, if that is not enough, without its avatar's address. A text that
 *  cannot be shortened enough comes back too long. */
std::string FitResultJson(const std::string& result, size_t bytes);

struct LoginRequest {
  std::string gameId;
  std::string appKey;
  std::string merchantId;
  std::string zoneId;
  std::string cacheDir;
  bool backToLogin = false;
  uint32_t window = 0;
  int64_t requestTime = 0;
  // Not part of a QR login request.
  bool autoLogin = false;
  std::string showWelcome;
};
std::optional<LoginRequest> ParseLoginRequestJson(std::string_view text);
std::optional<LoginRequest> ParseQrLoginRequestJson(std::string_view text);

struct AgreementRequest {
  std::string gameId;
  std::string appKey;
  std::string linkUrl;
  int type = 0;
  uint32_t window = 0;
  int64_t requestTime = 0;
};
std::optional<AgreementRequest> ParseAgreementRequestJson(std::string_view text);

struct PayOrderRequest {
  std::string accessKey;
  std::string gameId;
  std::string appKey;
  std::string uid;
  std::string orderSign;
  std::string zoneId;
  std::string outTradeNo;
  std::string gameMoney;
  std::string productName;
  std::string amount;
  std::string productDesc;
  std::string userName;
  std::string roleName;
  std::string extensionInfo;
  std::string notifyUrl;
  std::string productId;
  std::string gameOpenId;
  std::string roleId;
  std::string serverId;
  std::string serverName;
  std::string payType;
  int64_t requestTime = 0;
  uint32_t window = 0;
  bool oneSdkInit = false;
};
std::optional<PayOrderRequest> ParsePayOrderRequestJson(std::string_view text);

/** What the game hears of an order that was not paid, with the order's number if its request is
 *  JSON. */
std::string CancelledPayResultJson(std::string_view orderText);

/** Whether each result of this order, cut to its code and its order number, fits in `bytes`. A
 *  text that is not JSON is never answered, so it passes. */
bool PayResultsCanCarryOrderNumber(std::string_view orderText, size_t bytes);

struct CanPayReply {
  static constexpr int kUnreadable = -2000;

  int code = 0;
  /** The service's complaint, when the code is not 0. */
  std::string message;
  bool canPay = false;
  /** What to tell a player who may not pay. */
  std::string dataMessage;
};
/** True only for the code 0 with data. */
bool ParseCanPayJson(std::string_view text, CanPayReply& reply);

/** What a launcher tells the game's end once it has replayed what the launchers before it left:
 *  the `count`th such note of this launcher, and the requests of which it still holds one, to open
 *  again. Every other request that an earlier launcher took is over. */
struct ReplayNote {
  int count = 0;
  std::vector<int> holds;
};
std::string BuildReplayNoteJson(const ReplayNote& note);
/** None for a text that is not such a note. */
std::optional<ReplayNote> ParseReplayNoteJson(std::string_view text);

/** What a launcher tells the game's end of a request that found its window open and only brought
 *  it forward, which gets no reply: the request's id, and the digest of its text. Two requests that
 *  agree in both are the same to the game's end. */
struct BroughtForwardNote {
  int request = 0;
  std::string digest;
};
/** The digest that names a request's text in such a note. */
std::string RequestDigest(std::string_view text);
std::string BuildBroughtForwardNoteJson(const BroughtForwardNote& note);
/** None for a text that is not such a note. */
std::optional<BroughtForwardNote> ParseBroughtForwardNoteJson(std::string_view text);

/** What an installer left about the advertisement that brought the player; empty if nothing. */
std::string ReadAdInfo(std::string_view gameId);

}  // namespace gsk::launcher
