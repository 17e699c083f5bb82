#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "launcher/accounts/account_record.h"
#include "platform/store/database.h"

namespace gsk::launcher {

/** The accounts that have logged in to one game on this machine. An access key is stored enciphered
 *  together with the machine's MAC address, so a copied file yields no account elsewhere.
 *
 *  An account is chosen by its uid if that is positive, else by its game_open_id. Failures are
 *  logged. UI thread. */
class CAccountDb {
 public:
  static CAccountDb& GetInstance();

  /** Opens or creates the file, in place of the one opened before. */
  bool Open(const std::filesystem::path& file);

  /** Updates or adds the account, and starts fetching its avatar if it names one. A time stamp that
   *  is not positive leaves the stored one. */
  bool SaveAccount(const AccountRecord& account);
  bool DeleteAccount(int64_t uid, const std::string& gameOpenId);

  /** Also counts the rows that another machine wrote. */
  int CountAccounts() const;
  std::optional<AccountRecord> GetAccount(int64_t uid, const std::string& gameOpenId) const;
  /** The latest login first. A row whose key does not decipher is reported and passed over. */
  std::vector<AccountRecord> GetAllAccounts() const;

  /** Ends the avatar downloads under way and closes the file. */
  void Shutdown();

 private:
  using Rows = std::optional<std::vector<Database::Row>>;

  Rows query(const std::string& sql, const std::vector<Database::Parameter>& values = {}) const;
  Rows queryAccount(const std::string& sql, int64_t uid, const std::string& gameOpenId,
                    std::vector<Database::Parameter> values = {}) const;
  std::optional<AccountRecord> toRecord(const Database::Row& row) const;

  std::optional<Database> database_;
  std::string deviceSuffix_;
  std::vector<std::jthread> downloads_;
};

}  // namespace gsk::launcher
