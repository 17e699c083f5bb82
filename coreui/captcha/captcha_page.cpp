#include "coreui/captcha/captcha_page.h"

#include <nlohmann/json.hpp>

#include <array>

#include "common/base/json.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "common/base/text.h"
#include "common/base/url.h"

namespace gsk::coreui {
namespace {

struct PageKind {
  std::string_view region;
  std::array<std::string_view, 4> queryKeys;
};

constexpr PageKind kCnPage{"cn", {"challenge", "gt", "new_captcha", "success"}};
constexpr PageKind kSgPage{"sg", {"lang", "challenge", "geetestId", "riskType"}};

std::string queryOf(const PageKind& kind, const Json& parameters) {
  const auto valueOf = [&](std::string_view key) {
    return percentEncode(textMember(parameters, key).value_or(""));
  };
  std::vector<std::string> items;
  if (const std::string skin = valueOf("skin"); !skin.empty()) items.push_back("skin=" + skin);
  for (const auto key : kind.queryKeys) items.push_back(fmt::format("{}={}", key, valueOf(key)));
  return join(items, "&");
}

std::string clientAddressOf(const PageKind& kind) {
  const std::string setting = fmt::format("client_{}", kind.region);
  const auto address = Settings::instance().value("captcha", setting);
  if (!address) LOG_ERROR("no captcha client: set [captcha] {} in gsk.ini", setting);
  return address.value_or("");
}

}  // namespace

std::optional<CaptchaPage> captchaPage(RegionType region, std::string_view parameters) {
  const auto json = parseJson(parameters);
  if (!json) {
    LOG_WARN("the captcha parameters are not JSON");
    return std::nullopt;
  }
  const PageKind& kind = region == RegionType::Sg ? kSgPage : kCnPage;
  return CaptchaPage{fmt::format("qrc:///n7coreui/web/{}/captcha/captcha_static.html?{}",
                                 kind.region, queryOf(kind, *json)),
                     clientAddressOf(kind)};
}

}  // namespace gsk::coreui
