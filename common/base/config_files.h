#pragma once

#include <filesystem>
#include <string_view>

#include "common/base/signed_file.h"

namespace gsk {

/** One of the signed configurations that a game ships beside the kit. */
struct ConfigFile {
  std::string_view name;
  std::string_view folder;
  std::string_view signatureName;
  ConfigFamily family;

  /** Its two files in the kit folder `kit`. */
  SignedFilePair in(const std::filesystem::path& kit) const {
    return {(kit / folder / name) += ".bin", (kit / folder / signatureName) += ".vanta"};
  }
};

inline constexpr ConfigFile kZksdkConfig{"sdk_zksdk_config", "SDKData", "sdk_zksdk_config",
                                         ConfigFamily::Sdk};
inline constexpr ConfigFile kViradConfig{"sdk_virad_config", "SDKData", "sdk_virad_config",
                                         ConfigFamily::Sdk};
inline constexpr ConfigFile kWebviewConfig{"WebviewConfig", "WebviewConfig", "WebviewSign",
                                           ConfigFamily::Webview};
inline constexpr ConfigFile kBulletinConfig{"BulletinConfig", "WebviewConfig", "BulletinSign",
                                            ConfigFamily::Webview};
inline constexpr ConfigFile kCustomerServiceConfig{"CustomerServiceConfig", "WebviewConfig",
                                                   "CustomerServiceSign", ConfigFamily::Webview};
inline constexpr ConfigFile kWebPortalConfig{"WebPortalConfig", "WebviewConfig", "WebPortalSign",
                                             ConfigFamily::Webview};

inline constexpr ConfigFile kConfigFiles[] = {kZksdkConfig,           kViradConfig,
                                              kWebviewConfig,         kBulletinConfig,
                                              kCustomerServiceConfig, kWebPortalConfig};

}  // namespace gsk
