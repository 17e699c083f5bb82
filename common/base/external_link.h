#pragma once

#include <string_view>

namespace gsk {

enum class LinkSchemes {
  /** http and https. */
  WebOnly,
  /** Also the schemes of other applications, such as mailto. */
  WebAndApplications,
};

/** Opens an address outside the game. A local file, a script and anything without a scheme are
 *  refused, with a log line. Any thread; does not wait for the other program. */
bool openExternalLink(std::string_view address, LinkSchemes allowed = LinkSchemes::WebOnly);

}  // namespace gsk
