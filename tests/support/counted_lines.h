#pragma once

#include <string>
#include <vector>

namespace gsk::test {

/** How often a line stands in a log that counts repeats instead of writing them. */
struct Occurrences {
  /** As the line itself. */
  size_t written = 0;
  /** Those and the repeats that the counts after them tell of. */
  size_t all = 0;
};

/** The lines that end with a match of `pattern` (ECMAScript), each as itself or followed by
 *  " (repeated N times)". */
Occurrences occurrencesIn(const std::vector<std::string>& lines, const std::string& pattern);

}  // namespace gsk::test
