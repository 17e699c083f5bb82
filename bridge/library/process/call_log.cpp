#include "bridge/library/process/call_log.h"

namespace gsk::tendril {

void CallLog::write(const char* name, const char* format, std::span<const Argument> arguments,
                    log::Level level) const {
  if (!format) return;
  const auto text = [&](size_t index) {
    const auto* found =
        index < arguments.size() ? std::get_if<std::string_view>(&arguments[index].value) : nullptr;
    return found ? *found : std::string_view();
  };
  const std::string function = fmt::format("{}::{}", owner_, name);
  log::write(level, {place_.file_name(), static_cast<int>(place_.line()), function.c_str()},
             fmt::runtime(format), text(0), text(1));
}

}  // namespace gsk::tendril
