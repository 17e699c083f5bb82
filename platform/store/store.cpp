#include "platform/store/store.h"

#include "common/base/crypto.h"
#include "common/base/log.h"
#include "common/base/text.h"
#include "platform/os/files.h"
#include "platform/os/safe_name.h"

namespace gsk {
namespace fs = std::filesystem;
namespace {

using Blob = Database::Blob;

// No name hashes to this slot: the hashes are all 32 bytes long.
constexpr std::string_view kKeyCheckSlot = "key check";
constexpr std::string_view kSelect = "SELECT value FROM entries WHERE slot = ?";

fs::path fileOf(const fs::path& root, std::string_view id) {
  return root / os::safePathComponent(id);
}

}  // namespace

Store::Store(Database database, std::string_view id, std::string_view key)
    : database_(std::move(database)),
      id_(id),
      nameKey_(crypto::hmacSha256(key, "names")),
      valueKey_(crypto::hmacSha256(key, "values")) {}

std::optional<Store> Store::open(const fs::path& root, std::string_view id, std::string_view key) {
  if (root.empty() || key.empty()) {
    LOG_ERROR("the store {} needs a folder and a key", id);
    return std::nullopt;
  }
  auto database = Database::open(fileOf(root, id));
  if (!database) return std::nullopt;

  Store store(std::move(*database), id, key);
  if (!store.claimOrCheckKey()) {
    LOG_ERROR("the store {} is damaged or has another key", fileOf(root, id).string());
    return std::nullopt;
  }
  return store;
}

bool Store::exists(const fs::path& root, std::string_view id) {
  std::error_code ignored;
  return fs::exists(fileOf(root, id), ignored);
}

bool Store::claimOrCheckKey() {
  if (!database_.execute("PRAGMA secure_delete = ON") ||
      !database_.execute("CREATE TABLE IF NOT EXISTS entries(slot BLOB PRIMARY KEY, value BLOB)")) {
    return false;
  }
  const std::string check = crypto::hmacSha256(valueKey_, kKeyCheckSlot);
  auto rows = database_.query(kSelect, {Blob{kKeyCheckSlot}});
  if (rows && rows->empty()) {
    // Of two processes that create the store at once, the first to get here decides its key.
    database_.execute("INSERT OR IGNORE INTO entries VALUES(?, ?)",
                      {Blob{kKeyCheckSlot}, Blob{check}});
    rows = database_.query(kSelect, {Blob{kKeyCheckSlot}});
  }
  return rows && !rows->empty() && rows->front().front() == check;
}

std::string Store::slotOf(std::string_view name) const {
  return crypto::hmacSha256(nameKey_, name);
}

std::optional<std::string> Store::read(std::string_view name, Type type) const {
  const auto rows = database_.query(kSelect, {Blob{slotOf(name)}});
  if (!rows || rows->empty()) return std::nullopt;
  const auto plain = crypto::unseal(valueKey_, rows->front().front(), name);
  if (!plain) LOG_ERROR("a value in the store {} is damaged", id_);
  if (!plain || !plain->starts_with(static_cast<char>(type))) return std::nullopt;
  return plain->substr(1);
}

bool Store::write(std::string_view name, Type type, std::string_view value, bool replace) {
  const auto sealed = crypto::seal(valueKey_, static_cast<char>(type) + std::string(value), name);
  return sealed && database_.execute(replace ? "INSERT OR REPLACE INTO entries VALUES(?, ?)"
                                             : "INSERT OR IGNORE INTO entries VALUES(?, ?)",
                                     {Blob{slotOf(name)}, Blob{*sealed}});
}

std::optional<std::string> Store::getString(std::string_view name) const {
  return read(name, Type::String);
}

std::optional<bool> Store::getBool(std::string_view name) const {
  const auto text = read(name, Type::Bool);
  return text ? std::optional(*text == "1") : std::nullopt;
}

std::optional<uint32_t> Store::getUInt32(std::string_view name) const {
  return parseInteger(read(name, Type::UInt32).value_or(""));
}

bool Store::setString(std::string_view name, std::string_view value) {
  return write(name, Type::String, value);
}

bool Store::setBool(std::string_view name, bool value) {
  return write(name, Type::Bool, value ? "1" : "0");
}

bool Store::setUInt32(std::string_view name, uint32_t value) {
  return write(name, Type::UInt32, std::to_string(value));
}

std::optional<std::string> Store::addString(std::string_view name, std::string_view value) {
  write(name, Type::String, value, false);
  return getString(name);
}

bool Store::remove(std::string_view name) {
  return database_.execute("DELETE FROM entries WHERE slot = ?", {Blob{slotOf(name)}});
}

bool Store::clear() {
  return database_.execute("DELETE FROM entries WHERE slot != ?", {Blob{kKeyCheckSlot}});
}

bool Store::copyTo(const fs::path& root, std::string_view id) const {
  const fs::path draft = root / (".draft-" + crypto::randomUuid());
  bool copied = os::createFolders(root) && os::createPrivateFile(draft) &&
                database_.execute("VACUUM INTO ?", {std::string_view(draft.native())});
  std::error_code error;
  if (copied) {
    // Unlike a rename, a link fails where the name is taken.
    fs::create_hard_link(draft, fileOf(root, id.empty() ? id_ : id), error);
    copied = !error;
  }
  fs::remove(draft, error);
  return copied;
}

}  // namespace gsk
