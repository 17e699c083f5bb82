#pragma once

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "common/base/json.h"
#include "platform/os/process.h"
#include "sandbox/libraries/append_line.h"

namespace gsk::test {

/** Adds a record beside those of the event-log stand-in, so that their order shows. */
inline void recordLine(const char* call, const std::string& line) {
  sandbox::appendLine(
      std::getenv("GSK_SANDBOX_EVENTS"),
      compactJson({{"call", call}, {"process", os::currentProcessId()}, {"line", line}}));
}

}  // namespace gsk::test
