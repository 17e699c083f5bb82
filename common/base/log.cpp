#include "common/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "common/base/immortal.h"
#include "common/base/redact.h"
#include "platform/os/files.h"

namespace gsk::log {
namespace {

constexpr size_t kMostHeldLines = 64;

struct HeldLine {
  Level level;
  const char* file;
  int line;
  std::string function;
  std::string text;
};

struct Destination {
  std::atomic<Level> level = Level::Info;
  std::mutex mutex;
  std::shared_ptr<const Sink> sink;
  std::vector<HeldLine> held;
};

Destination& destination() {
  static Immortal<Destination> instance;
  return *instance;
}

spdlog::level::level_enum spdlogLevel(Level level) {
  using namespace spdlog::level;
  constexpr level_enum kLevels[] = {debug, info, warn, err};
  return kLevels[static_cast<int>(level)];
}

std::shared_ptr<spdlog::logger> makeFileLogger(const FileOptions& options) {
  spdlog::file_event_handlers events;
  events.after_open = [](const spdlog::filename_t&, std::FILE* file) {
    os::keepFromChildren(file);
  };
  auto logger = std::make_shared<spdlog::logger>(
      options.name, std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                        options.file.string(), options.bytesPerFile, options.rotatedFiles,
                        /*rotate_on_open=*/false, events));
  logger->set_formatter(std::make_unique<spdlog::pattern_formatter>(
      options.pattern, spdlog::pattern_time_type::local, options.lineEnd));
  logger->set_level(spdlog::level::trace);
  logger->flush_on(spdlog::level::trace);
  logger->set_error_handler([](const std::string&) {});
  return logger;
}

void deliver(Level level, const Place& place, std::string text) {
  Destination& to = destination();
  std::unique_lock lock(to.mutex);
  if (const auto sink = to.sink) {
    lock.unlock();
    (*sink)(level, place, text);
  } else if (to.held.size() < kMostHeldLines) {
    to.held.push_back({level, place.file, place.line, place.function, std::move(text)});
  }
}

}  // namespace

bool toFile(const FileOptions& options) {
  try {
    toSink(
        [logger = makeFileLogger(options)](Level level, const Place& place, std::string_view text) {
          logger->log({place.file, place.line, place.function}, spdlogLevel(level), text);
        },
        options.level);
    return true;
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
}

void toConsole(std::string name, Level level) {
  toSink(
      [name = std::move(name)](Level level, const Place&, std::string_view text) {
        const std::string line =
            fmt::format("[{}] [{}] {}\n", name, to_string_view(spdlogLevel(level)), text);
        std::fwrite(line.data(), 1, line.size(), stderr);
      },
      level);
}

void toSink(Sink sink, Level level) {
  Destination& to = destination();
  std::unique_lock lock(to.mutex);
  to.sink = std::make_shared<const Sink>(std::move(sink));
  to.level = level;
  std::vector<HeldLine> held = std::exchange(to.held, {});
  lock.unlock();

  for (HeldLine& line : held) {
    if (!enabled(line.level)) continue;
    deliver(line.level, {line.file, line.line, line.function.c_str()}, std::move(line.text));
  }
}

bool enabled(Level level) {
  return level >= destination().level;
}

void writeFormatted(Level level, const Place& place, fmt::string_view format,
                    fmt::format_args arguments) noexcept {
  try {
    deliver(level, place, redact(fmt::vformat(format, arguments)));
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): logging must not throw
    // There is nowhere left to report it.
  }
}

}  // namespace gsk::log
