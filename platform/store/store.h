#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/database.h"

namespace gsk {

/** An enciphered key-value store in the file `<root>/<id>`, which several processes may use at
 *  once. A write is whole, on disk and visible to all of them when it returns. Neither names nor
 *  values can be read without the key. Any thread. */
class Store {
 public:
  /** Opens the store, creating it if it is missing. With an empty key, or another than the store
   *  was created with, it logs the reason, changes nothing and returns none. */
  static std::optional<Store> open(const std::filesystem::path& root, std::string_view id,
                                   std::string_view key);
  static bool exists(const std::filesystem::path& root, std::string_view id);

  // None if the name is absent or was written with another type.
  std::optional<std::string> getString(std::string_view name) const;
  std::optional<bool> getBool(std::string_view name) const;
  std::optional<uint32_t> getUInt32(std::string_view name) const;

  bool setString(std::string_view name, std::string_view value);
  bool setBool(std::string_view name, bool value);
  bool setUInt32(std::string_view name, uint32_t value);

  /** Sets a text unless the name is taken, and returns the text that the name then has. */
  std::optional<std::string> addString(std::string_view name, std::string_view value);

  bool remove(std::string_view name);
  bool clear();

  /** Makes a copy with the same key under another root, by default with the same id. It appears
   *  whole or not at all, and never replaces a store that is there. */
  bool copyTo(const std::filesystem::path& root, std::string_view id = {}) const;

 private:
  enum class Type : char { String = 's', Bool = 'b', UInt32 = 'u' };

  Store(Database database, std::string_view id, std::string_view key);

  bool claimOrCheckKey();
  std::string slotOf(std::string_view name) const;
  std::optional<std::string> read(std::string_view name, Type type) const;
  bool write(std::string_view name, Type type, std::string_view value, bool replace = true);

  Database database_;
  std::string id_;
  std::string nameKey_;
  std::string valueKey_;
};

}  // namespace gsk
