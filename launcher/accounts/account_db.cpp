#include "launcher/accounts/account_db.h"

#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "common/base/redact.h"
#include "common/base/text.h"
#include "launcher/accounts/head_icon.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/stored_value.h"
#include "platform/os/machine.h"
#include "platform/os/thread.h"

namespace gsk::launcher {
namespace {

constexpr char kCreate[] = R"(CREATE TABLE IF NOT EXISTS user_info (
uid INTEGER,
game_open_id TEXT,
login_timestamp INTEGER,
uname TEXT,
access_key TEXT,
face_url TEXT,
face_img_path TEXT,
game_id TEXT,
login_qrcode_platform TEXT,
PRIMARY KEY(uid, game_open_id)))";

constexpr char kSelect[] =
    "SELECT uid, game_open_id, login_timestamp, uname, access_key, face_url, face_img_path, "
    "game_id, login_qrcode_platform FROM user_info";
enum Column { Uid, OpenId, LoginTime, Name, StoredKey, FaceUrl, FaceFile, GameId, Platform };

// Both take the seven texts in the order of their names, then the time stamp.
constexpr char kUpdate[] =
    "UPDATE user_info SET access_key = ?, face_img_path = ?, face_url = ?, game_id = ?, "
    "game_open_id = ?, login_qrcode_platform = ?, uname = ?, "
    "login_timestamp = COALESCE(NULLIF(?, 0), login_timestamp)";
constexpr char kInsert[] =
    "INSERT OR REPLACE INTO user_info (access_key, face_img_path, face_url, game_id, game_open_id, "
    "login_qrcode_platform, uname, login_timestamp, uid) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, NULLIF(?, 0), ?)";

}  // namespace

CAccountDb& CAccountDb::GetInstance() {
  static Immortal<CAccountDb> instance;
  return *instance;
}

bool CAccountDb::Open(const std::filesystem::path& file) {
  database_ = Database::open(file);
  deviceSuffix_ = os::macAddress();
  return query(kCreate).has_value();
}

void CAccountDb::Shutdown() {
  downloads_.clear();
  database_.reset();
}

bool CAccountDb::SaveAccount(const AccountRecord& account) {
  const auto storedKey = AesEncryptToHex(account.access_key + deviceSuffix_);
  if (!storedKey) {
    LOG_ERROR("failed to encrypt string");
    return false;
  }
  const auto known = queryAccount("SELECT uid FROM user_info", account.uid, account.game_open_id);
  if (!known) return false;

  std::vector<Database::Parameter> values{
      *storedKey,           account.face_img_path,
      account.face_url,     account.game_id,
      account.game_open_id, account.login_qrcode_platform,
      account.uname,        std::max<int64_t>(account.login_timestamp, 0)};
  if (known->empty()) {
    values.emplace_back(account.uid);
    if (!query(kInsert, values)) return false;
  } else if (!queryAccount(kUpdate, account.uid, account.game_open_id, values)) {
    return false;
  }

  if (!account.face_url.empty() && !account.face_img_path.empty()) {
    os::StartedThread download = os::startThread(
        "avatar", [url = account.face_url, file = account.face_img_path](std::stop_token stop) {
          guarded([&] { MakeRoundHeadIcon(url, file, stop); });
        });
    // The account is kept all the same, without its picture.
    if (!download) LOG_WARN("no thread to fetch the account's picture: {}", download.refusal);
    if (download) downloads_.push_back(std::move(download.thread));
  }
  return true;
}

bool CAccountDb::DeleteAccount(int64_t uid, const std::string& gameOpenId) {
  return queryAccount("DELETE FROM user_info", uid, gameOpenId).has_value();
}

int CAccountDb::CountAccounts() const {
  const auto rows = query("SELECT COUNT(*) FROM user_info");
  return rows ? static_cast<int>(parseInteger(rows->front().front()).value_or(0)) : 0;
}

std::optional<AccountRecord> CAccountDb::GetAccount(int64_t uid,
                                                    const std::string& gameOpenId) const {
  const auto rows = queryAccount(kSelect, uid, gameOpenId);
  if (!rows || rows->empty()) return std::nullopt;
  return toRecord(rows->back());
}

std::vector<AccountRecord> CAccountDb::GetAllAccounts() const {
  std::vector<AccountRecord> accounts;
  const auto rows = query(std::string(kSelect) + " ORDER BY login_timestamp DESC");
  if (!rows) return accounts;
  for (const Database::Row& row : *rows) {
    if (auto account = toRecord(row)) {
      accounts.push_back(std::move(*account));
      continue;
    }
    // The cipher key is the same in every copy of a game, so the stored text is as good as a token.
    ReportEvent("native_login.getallaccount_error.api",
                JsonObject({{"macid", deviceSuffix_}, {"origin_key", std::string(kRedacted)}}));
  }
  return accounts;
}

CAccountDb::Rows CAccountDb::query(const std::string& sql,
                                   const std::vector<Database::Parameter>& values) const {
  return database_ ? database_->query(sql, values) : std::nullopt;
}

CAccountDb::Rows CAccountDb::queryAccount(const std::string& sql, int64_t uid,
                                          const std::string& gameOpenId,
                                          std::vector<Database::Parameter> values) const {
  if (uid > 0) {
    values.emplace_back(uid);
    return query(sql + " WHERE uid = ?", values);
  }
  if (gameOpenId.empty()) {
    LOG_ERROR("both uid and game_open_id are empty");
    return std::nullopt;
  }
  values.emplace_back(gameOpenId);
  return query(sql + " WHERE game_open_id = ?", values);
}

std::optional<AccountRecord> CAccountDb::toRecord(const Database::Row& row) const {
  std::string key = AesDecryptFromHex(row[StoredKey]);
  if (!key.ends_with(deviceSuffix_)) return std::nullopt;
  key.resize(key.size() - deviceSuffix_.size());
  rememberSecret(key);
  return AccountRecord{.uid = parseInteger(row[Uid]).value_or(0),
                       .uname = row[Name],
                       .game_open_id = row[OpenId],
                       .access_key = key,
                       .face_url = row[FaceUrl],
                       .face_img_path = row[FaceFile],
                       .game_id = row[GameId],
                       .login_qrcode_platform = row[Platform],
                       .login_timestamp = parseInteger(row[LoginTime]).value_or(0)};
}

}  // namespace gsk::launcher
