#pragma once

#include <optional>
#include <string>

#include "coreui/manage/sdk_aata.h"

namespace gsk::coreui {

struct CaptchaPage {
  /** One of the library's own pages, with the caller's parameters as its query. */
  std::string address;
  /** Where the page finds the captcha service's script; empty if the settings do not say. */
  std::string clientAddress;
};

/** None if the parameters are not JSON. */
std::optional<CaptchaPage> captchaPage(RegionType region, std::string_view parameters);

}  // namespace gsk::coreui
