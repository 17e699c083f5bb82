#include "common/base/library_start.h"

#include "common/base/log.h"
#include "platform/os/environment.h"
#include "platform/os/standard_streams.h"

namespace gsk {

void startInGame() {
  os::fillClosedStandardStreams();
  if (os::Environment::keep()) return;
  if (os::Environment::kept()) {
    LOG_ERROR("the environment could not be read; programs get the copy taken before");
  } else {
    LOG_ERROR("the environment could not be read; no program can be started");
  }
}

}  // namespace gsk
