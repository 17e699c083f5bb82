#include "common/account/device_identity.h"

#include "common/account/mmkv_util.h"
#include "common/base/crypto.h"
#include "common/base/immortal.h"
#include "common/base/log.h"
#include "platform/os/machine.h"

namespace gsk {

DeviceIdentity& DeviceIdentity::instance() {
  static Immortal<DeviceIdentity> identity;
  return *identity;
}

const std::string& DeviceIdentity::getDeviceId(const StoreId& dataStore) {
  if (deviceId_.empty()) deviceId_ = crypto::md5Hex(getMachineguid() + deviceGuid(dataStore));
  return deviceId_;
}

const std::string& DeviceIdentity::getDeviceId2(const StoreId& dataStore) {
  if (deviceId2_.empty()) deviceId2_ = crypto::md5Hex(deviceGuid(dataStore));
  return deviceId2_;
}

const std::string& DeviceIdentity::getDeviceModel() {
  if (deviceModel_.empty()) deviceModel_ = os::computerName();
  return deviceModel_;
}

const std::string& DeviceIdentity::getMachineguid() {
  if (machineGuid_.empty()) {
    machineGuid_ = os::machineGuid();
    LOG_INFO("machineguid:{}", machineGuid_);
  }
  return machineGuid_;
}

const std::string& DeviceIdentity::deviceGuid(const StoreId& dataStore) {
  if (!deviceGuid_.empty()) return deviceGuid_;

  MmkvUtil& stores = MmkvUtil::instance();
  deviceGuid_ = stores.getString(dataStore, kDeviceGuidName);
  if (deviceGuid_.empty()) {
    deviceGuid_ = crypto::randomUuid();
    // The game and the bridge's host may get here at once; both take the first that is written.
    if (Store* store = stores.openStore(dataStore)) {
      deviceGuid_ = store->addString(kDeviceGuidName, deviceGuid_).value_or(deviceGuid_);
    }
    LOG_INFO("create guid:{}", deviceGuid_);
  }
  LOG_INFO("guid:{}", deviceGuid_);
  return deviceGuid_;
}

}  // namespace gsk
