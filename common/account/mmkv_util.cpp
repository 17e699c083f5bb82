#include "common/account/mmkv_util.h"

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "platform/os/module.h"

namespace gsk {
namespace fs = std::filesystem;
namespace {

fs::path defaultRoot() {
  return os::moduleFolder() / "mmkv";
}

std::string keyOf(const StoreId& store) {
  return Settings::instance().key(store.keySetting).value_or("");
}

/** The id that the store has in this folder, or would get there. */
std::string_view idIn(const fs::path& folder, const StoreId& store) {
  if (store.spareId.empty()) return store.id;
  const bool taken =
      Store::exists(folder, store.spareId) ||
      (Store::exists(folder, store.id) && !Store::open(folder, store.id, keyOf(store)));
  return taken ? store.spareId : store.id;
}

}  // namespace

MmkvUtil& MmkvUtil::instance() {
  static Immortal<MmkvUtil> stores;
  return *stores;
}

void MmkvUtil::init(const std::string& userDataPath, const std::string& sdkDataPath) {
  closeAll();
  userDataPath_ = userDataPath;
  sdkDataPath_ = sdkDataPath;
}

void MmkvUtil::closeAll() {
  stores_.clear();
}

fs::path MmkvUtil::folderOf(const StoreId& store) const {
  if (store.place == StoreId::Place::Root)
    return sdkDataPath_.empty() ? defaultRoot() : sdkDataPath_;
  return (userDataPath_.empty() ? os::moduleFolder() : userDataPath_) / "sdkdata";
}

Store* MmkvUtil::openStore(const StoreId& store) {
  std::optional<Store>& open = stores_[std::string(store.id)];
  if (!open) {
    const fs::path folder = folderOf(store);
    open = Store::open(folder, idIn(folder, store), keyOf(store));
  }
  return open ? &*open : nullptr;
}

std::string MmkvUtil::getString(const StoreId& store, std::string_view name) {
  const Store* open = openStore(store);
  return open ? open->getString(name).value_or("") : "";
}

bool MmkvUtil::getBool(const StoreId& store, std::string_view name) {
  const Store* open = openStore(store);
  return open && open->getBool(name).value_or(false);
}

std::optional<uint32_t> MmkvUtil::getUInt32(const StoreId& store, std::string_view name) {
  const Store* open = openStore(store);
  return open ? open->getUInt32(name) : std::nullopt;
}

bool MmkvUtil::setString(const StoreId& store, std::string_view name, std::string_view value) {
  Store* open = openStore(store);
  return open && open->setString(name, value);
}

bool MmkvUtil::setBool(const StoreId& store, std::string_view name, bool value) {
  Store* open = openStore(store);
  return open && open->setBool(name, value);
}

bool MmkvUtil::setUInt32(const StoreId& store, std::string_view name, uint32_t value) {
  Store* open = openStore(store);
  return open && open->setUInt32(name, value);
}

void MmkvUtil::removeValue(const StoreId& store, std::string_view name) {
  if (Store* open = openStore(store)) open->remove(name);
}

void MmkvUtil::moveOlderStore(const StoreId& store, const StoreId& dataStore) {
  const fs::path target = folderOf(store);
  const std::string_view newId = idIn(target, store);
  const std::string_view olderId = idIn(defaultRoot(), store);
  if (Store::exists(target, newId) || !Store::exists(defaultRoot(), olderId)) return;

  auto older = Store::open(defaultRoot(), olderId, keyOf(store));
  const Store* data = openStore(dataStore);
  if (!older || !data) return;

  const bool ours = !data->getString(kDeviceGuidName).value_or("").empty();
  if (ours && !older->copyTo(target, newId)) {
    LOG_ERROR("cannot copy the store {} to {}", store.id, target.string());
    return;
  }
  older->clear();
}

}  // namespace gsk
