#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/base/json.h"

namespace gsk::glasswing {

enum class ThemeMode { System = 0, Dark = 1, Light = 2 };
enum class LoadingStyle { None = 0, Ring = 1, Diamond = 2 };

/** No window reads anything but the theme. */
struct MiniWebViewStyle {
  ThemeMode theme_mode = ThemeMode::Dark;
  int animation = 0;
  bool title_bar = true;
  int orientation_val = 0;
};

/** Regular expressions for the mini page's link policy. */
struct MiniWebViewUrlLists {
  std::vector<std::string> blackList;
  std::vector<std::string> whiteList;
};

/** The presentation settings that the library's windows share. A value out of range is logged and
 *  changes nothing. Any thread. */
class MiniWebViewConfig {
 public:
  static MiniWebViewConfig& instance();

  // From the configuration file. Both throw on a wrong JSON type.
  void SetDefaultStyleConfig(const Json& style);
  void SetWebAppConfig(const Json& webApp);

  /** Lays an open request's style over the default one, in place of the previous request's. */
  void SetStyleConfig(const std::string& json);
  void ResetStyleConfig();

  /** Its theme is dark or light, never that of the system. */
  MiniWebViewStyle GetStyle() const;
  LoadingStyle GetLoadingStyle() const;

  /** Replaces both lists from {"black_list":"a,b","white_list":"c"}, or neither. */
  bool SetPvWebViewConfig(const std::string& json);
  std::string GetPvWebViewConfig() const;
  MiniWebViewUrlLists GetUrlLists() const;

 private:
  struct StyleOverride {
    std::optional<ThemeMode> theme_mode;
    std::optional<int> animation;
    std::optional<int> orientation_val;
    std::optional<bool> title_bar;

    /** Takes the valid members, up to the first of a wrong type, at which it throws. */
    void read(const Json& style);
    MiniWebViewStyle over(const MiniWebViewStyle& base) const;
  };

  mutable std::mutex mutex_;
  MiniWebViewStyle defaultStyle_;
  StyleOverride override_;
  LoadingStyle loadingStyle_ = LoadingStyle::Diamond;
  MiniWebViewUrlLists lists_;
};

}  // namespace gsk::glasswing
