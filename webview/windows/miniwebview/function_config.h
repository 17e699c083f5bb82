#pragma once

#include <memory>
#include <string_view>

#include "common/base/json.h"

namespace gsk::glasswing {

/** The behaviour switches of one window. A switch that is missing or unreadable has its default, so
 *  no text keeps a window from opening. */
class FunctionConfig {
 public:
  explicit FunctionConfig(std::string_view text);

  /** Clicked links are checked against the black list. */
  bool getEnableBlackList() const { return read("enable_black_list", false); }
  /** New windows are checked against the white list. */
  bool getEnableWhiteList() const { return read("enable_white_list", false); }
  /** Otherwise the target of a new window replaces the page. */
  bool getEnableNewTab() const { return read("enable_new_tab", false); }
  bool getEnableErrorPage() const { return read("enable_error_page", true); }

 private:
  bool read(const char* key, bool fallback) const;

  /** Null if the text did not parse. */
  std::shared_ptr<const Json> document_;
};

}  // namespace gsk::glasswing
