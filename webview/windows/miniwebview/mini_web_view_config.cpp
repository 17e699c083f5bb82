#include "webview/windows/miniwebview/mini_web_view_config.h"

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/text.h"
#include "platform/os/desktop.h"
#include "webview/core/strict_json.h"

namespace gsk::glasswing {
namespace {

/** A member that must lie between 0 and `highest`; `label` is what the log calls it. */
template <class T>
std::optional<T> choice(const Json& object, const char* name, int highest, const char* label) {
  if (!object.contains(name)) return std::nullopt;
  const int value = object.at(name).get<int>();
  if (value >= 0 && value <= highest) return static_cast<T>(value);
  LOG_ERROR("Invalid {} value: {}", label, value);
  return std::nullopt;
}

Json withFallbacks(const Json& object, Json fallbacks) {
  fallbacks.update(object);
  return fallbacks;
}

}  // namespace

void MiniWebViewConfig::StyleOverride::read(const Json& style) {
  theme_mode = choice<ThemeMode>(style, "theme_mode", 2, "theme_mode");
  animation = choice<int>(style, "animation", 1, "animation");
  orientation_val = choice<int>(style, "orientation_val", 1, "orientation");
  if (style.contains("title_bar")) title_bar = style.at("title_bar").get<bool>();
}

MiniWebViewStyle MiniWebViewConfig::StyleOverride::over(const MiniWebViewStyle& base) const {
  return {.theme_mode = theme_mode.value_or(base.theme_mode),
          .animation = animation.value_or(base.animation),
          .title_bar = title_bar.value_or(base.title_bar),
          .orientation_val = orientation_val.value_or(base.orientation_val)};
}

MiniWebViewConfig& MiniWebViewConfig::instance() {
  static Immortal<MiniWebViewConfig> config;
  return *config;
}

void MiniWebViewConfig::SetDefaultStyleConfig(const Json& style) {
  StyleOverride values;
  const auto keep = [&] {
    const std::lock_guard lock(mutex_);
    defaultStyle_ = values.over(defaultStyle_);
  };
  try {
    values.read(withFallbacks(
        style, {{"theme_mode", 1}, {"animation", 0}, {"orientation_val", 0}, {"title_bar", true}}));
  } catch (const Json::exception&) {
    // The members before the malformed one stand; the reader reports the rest.
    keep();
    throw;
  }
  keep();
}

void MiniWebViewConfig::SetWebAppConfig(const Json& webApp) {
  const auto style = choice<LoadingStyle>(withFallbacks(webApp, {{"loading_style", 1}}),
                                          "loading_style", 2, "loading style");
  const std::lock_guard lock(mutex_);
  loadingStyle_ = style.value_or(loadingStyle_);
}

void MiniWebViewConfig::SetStyleConfig(const std::string& json) {
  StyleOverride values;
  try {
    values.read(parseStrictly(json));
  } catch (const std::exception& error) {
    LOG_ERROR("Parse config failed! {}", error.what());
  }
  const std::lock_guard lock(mutex_);
  override_ = values;
}

void MiniWebViewConfig::ResetStyleConfig() {
  const std::lock_guard lock(mutex_);
  override_ = {};
}

MiniWebViewStyle MiniWebViewConfig::GetStyle() const {
  std::unique_lock lock(mutex_);
  MiniWebViewStyle style = override_.over(defaultStyle_);
  lock.unlock();
  if (style.theme_mode == ThemeMode::System) {
    style.theme_mode = os::desktopPrefersDark() ? ThemeMode::Dark : ThemeMode::Light;
  }
  return style;
}

LoadingStyle MiniWebViewConfig::GetLoadingStyle() const {
  const std::lock_guard lock(mutex_);
  return loadingStyle_;
}

bool MiniWebViewConfig::SetPvWebViewConfig(const std::string& json) {
  if (json.empty()) return false;
  try {
    const Json config = parseStrictly(json);
    MiniWebViewUrlLists lists{split(config.at("black_list").get<std::string>(), ','),
                              split(config.at("white_list").get<std::string>(), ',')};
    const std::lock_guard lock(mutex_);
    lists_ = std::move(lists);
    return true;
  } catch (const std::exception& error) {
    LOG_ERROR("Can not parse PvWebViewConfig file {}", error.what());
    return false;
  }
}

std::string MiniWebViewConfig::GetPvWebViewConfig() const {
  const MiniWebViewUrlLists lists = GetUrlLists();
  return compactJson(
      {{"black_list", join(lists.blackList, ",")}, {"white_list", join(lists.whiteList, ",")}});
}

MiniWebViewUrlLists MiniWebViewConfig::GetUrlLists() const {
  const std::lock_guard lock(mutex_);
  return lists_;
}

}  // namespace gsk::glasswing
