#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "common/account/store_layout.h"
#include "platform/store/store.h"

namespace gsk {

/** A library's way to its stores. Each opens on first use, always with its own key and folder; one
 *  that does not open reads as empty and takes no writes. Plugin thread. */
class MmkvUtil {
 public:
  static MmkvUtil& instance();

  /** Closes every store and sets where they open from now on. An empty user data path means this
   *  binary's folder, an empty SDK data path the folder "mmkv" in it. */
  void init(const std::string& userDataPath, const std::string& sdkDataPath);
  void closeAll();

  /** Null if it does not open. Valid until init or closeAll. */
  Store* openStore(const StoreId& store);

  /** Empty if absent. */
  std::string getString(const StoreId& store, std::string_view name);
  /** False if absent. */
  bool getBool(const StoreId& store, std::string_view name);
  std::optional<uint32_t> getUInt32(const StoreId& store, std::string_view name);

  bool setString(const StoreId& store, std::string_view name, std::string_view value);
  bool setBool(const StoreId& store, std::string_view name, bool value);
  bool setUInt32(const StoreId& store, std::string_view name, uint32_t value);
  void removeValue(const StoreId& store, std::string_view name);

  /** Moves a store from "mmkv" beside this binary to the SDK data path, unless it is there already.
   *  It is only emptied, not copied, if `dataStore` knows no device: then it is another user's. One
   *  that does not open with its key, or cannot be copied, stays as it is. Call it before the store
   *  is first used. */
  void moveOlderStore(const StoreId& store, const StoreId& dataStore);

 private:
  std::filesystem::path folderOf(const StoreId& store) const;

  std::filesystem::path userDataPath_;
  std::filesystem::path sdkDataPath_;
  std::map<std::string, std::optional<Store>> stores_;
};

}  // namespace gsk
