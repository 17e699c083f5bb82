#pragma once

#include <chrono>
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

/** Bounds the programs that one page has started for it. Openings that follow each other closely
 *  are a burst, of which only the first few go ahead; the rest are dropped, with one log line for
 *  the burst. One for each page, used on one thread. */
class LinkBurst {
 public:
  static constexpr int kMaxOpened = 3;
  /** The quiet that ends a burst. Openings that are dropped also count. */
  static constexpr std::chrono::milliseconds kGap = std::chrono::seconds(1);

  /** Whether an opening that the page asks for now may go ahead. */
  bool admits(std::string_view address);
  /** Opens the address through openExternalLink, if the burst admits it. */
  bool open(std::string_view address, LinkSchemes allowed = LinkSchemes::WebOnly);

 private:
  std::chrono::steady_clock::time_point last_;
  int asked_ = 0;
};

}  // namespace gsk
