#pragma once

#include <source_location>
#include <span>

#include "bridge/library/process/process_message.h"
#include "common/base/log.h"

namespace gsk::tendril {

/** Writes the log lines of a module's calls in the name of its sender or receiver: their function
 *  is that class followed by the call's name, as in "N7WebView::GlasswingSetRegion". */
class CallLog {
 public:
  explicit CallLog(const char* owner, std::source_location place = std::source_location::current())
      : owner_(owner), place_(place) {}

  /** `format` may show the first two arguments. A null one writes nothing. */
  void write(const char* name, const char* format, std::span<const Argument> arguments = {},
             log::Level level = log::Level::Info) const;

 private:
  const char* owner_;
  std::source_location place_;
};

}  // namespace gsk::tendril
