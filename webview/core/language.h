#pragma once

#include <string>

namespace gsk::glasswing {

/** Makes the language that of the windows' texts and of the pages' requests. Plugin thread. */
void applyLanguage(const std::string& language);

}  // namespace gsk::glasswing
