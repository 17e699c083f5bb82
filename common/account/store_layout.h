#pragma once

#include <string_view>

// The stores that the kit's libraries share, and the names in them.
namespace gsk {

struct StoreId {
  enum class Place {
    /** "sdkdata" under the user data path. */
    UserData,
    /** The SDK data path. */
    Root,
  };

  std::string_view id;
  /** Which value of [keys] enciphers it. */
  std::string_view keySetting;
  Place place = Place::Root;
  /** For an id that two libraries use with different keys: the one to take where the other
   *  library's store was there first. */
  std::string_view spareId;
};

inline constexpr std::string_view kAccountStoreKey = "account_store_key";
inline constexpr std::string_view kUiStoreKey = "ui_store_key";

inline constexpr StoreId kZksdkDataStore{"sdk_zksdk_data_1", kAccountStoreKey,
                                         StoreId::Place::UserData};
inline constexpr StoreId kViradDataStore{"sdk_virad_data_1", kUiStoreKey, StoreId::Place::UserData};
inline constexpr StoreId kLoginCache{"login_cache", kAccountStoreKey};
inline constexpr StoreId kViradLoginCache{"vf_login_cache", kUiStoreKey};
inline constexpr StoreId kAccountConsentStore{"gameprotocol_cache", kAccountStoreKey,
                                              StoreId::Place::Root, "gameprotocol_cache_zksdk"};
inline constexpr StoreId kCoreUiConsentStore{"gameprotocol_cache", kUiStoreKey,
                                             StoreId::Place::Root, "gameprotocol_cache_coreui"};

/** In both data stores. */
inline constexpr std::string_view kDeviceGuidName = "sdk_zksdk_data_1_guid";
/** In both consent stores. */
inline constexpr std::string_view kConsentName = "gameprotocol_status";
/** In the login cache, which also holds each account's device token under the account's id. */
inline constexpr std::string_view kAccountIdName = "ostrane_id";

}  // namespace gsk
