#include "tests/support/counted_lines.h"

#include <regex>

namespace gsk::test {

Occurrences occurrencesIn(const std::vector<std::string>& lines, const std::string& pattern) {
  const std::regex line("(?:" + pattern + R"()(?: \(repeated (\d+) times\))?\r?$)");
  Occurrences found;
  for (const std::string& text : lines) {
    std::smatch match;
    if (!std::regex_search(text, match, line)) continue;
    if (match[1].matched) {
      found.all += std::stoul(match[1]);
    } else {
      ++found.written;
      ++found.all;
    }
  }
  return found;
}

}  // namespace gsk::test
