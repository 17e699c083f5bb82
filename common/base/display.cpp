#include "common/base/display.h"

#include "platform/os/environment.h"

namespace gsk {

bool displayNamed() {
  const std::optional<std::string> name = os::environmentValue("DISPLAY");
  return name && !name->empty();
}

}  // namespace gsk
