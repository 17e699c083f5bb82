#pragma once

#include <string>

#include "common/account/store_layout.h"

namespace gsk {

/** What names this device to the account service. A value, once known, stays for the life of the
 *  process. Plugin thread, after MmkvUtil::init. */
class DeviceIdentity {
 public:
  static DeviceIdentity& instance();

  /** The MD5 of the machine's GUID and the device GUID in the data store, made on first use. */
  const std::string& getDeviceId(const StoreId& dataStore = kZksdkDataStore);
  /** The MD5 of the device GUID alone. */
  const std::string& getDeviceId2(const StoreId& dataStore = kZksdkDataStore);
  /** The computer's name. */
  const std::string& getDeviceModel();

 private:
  const std::string& getMachineguid();
  const std::string& deviceGuid(const StoreId& dataStore);

  std::string machineGuid_;
  std::string deviceGuid_;
  std::string deviceId_;
  std::string deviceId2_;
  std::string deviceModel_;
};

}  // namespace gsk
