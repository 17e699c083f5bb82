#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "launcher/core/records.h"
#include "launcher/core/telemetry/stage_times.h"

namespace gsk::launcher {

/** What stays the same through one login. Request threads work with copies of it. */
struct LoginContext : LoginRequest {
  /** When the launcher took the request up. */
  int64_t openTime = epochMilliseconds();
  std::string adInfo;

  /** For QR codes, app icons and avatars; empty if it cannot be made. */
  std::filesystem::path cacheFolder() const;

  /** For events whose stage began at the open time. */
  StageTimes times() const { return {requestTime, openTime}; }
};

/** Reports a step of an exchange. Any thread. */
void ReportLoginEvent(int64_t openTime, const std::string& eventId, const std::string& url,
                      const std::string& data);

// The services of [hosts] that a login uses.
inline constexpr char kLoginHost[] = "login";
inline constexpr char kSdkAppHost[] = "sdk_app";
inline constexpr char kCustomerServiceHost[] = "customer_service";
inline constexpr char kRealNameHost[] = "real_name";
inline constexpr char kGameSiteHost[] = "game_site";
inline constexpr char kRealNameCaptchaHost[] = "real_name_captcha";
inline constexpr char kImageCaptchaHost[] = "image_captcha";
inline constexpr char kLegalHost[] = "main_site";
inline constexpr char kGameCenterHost[] = "agreement_site";
inline constexpr char kAccountSecurityHost[] = "account_security";

}  // namespace gsk::launcher
