#include "common/base/log.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "common/base/immortal.h"
#include "common/base/redact.h"
#include "platform/os/files.h"
#include "platform/os/standard_streams.h"
#include "platform/os/thread.h"

namespace gsk::log {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMostHeldLines = 64;

struct HeldLine {
  Level level;
  const char* file;
  int line;
  std::string function;
  std::string text;

  Place place() const { return {file, line, function.c_str()}; }
};

/** The last line written, and how often it has come again since. Its lock is taken before that of
 *  the destination, and held while a line is written, so that a count follows its line. */
struct Repeats {
  std::mutex mutex;
  std::optional<HeldLine> last;
  size_t count = 0;
  /** When the line or its last count was written. */
  Clock::time_point written;
  bool flushing = false;
};

struct Destination {
  std::atomic<Level> level = Level::Info;
  std::mutex mutex;
  std::shared_ptr<const Sink> sink;
  std::vector<HeldLine> held;
  /** Kept for the head of each file that rotation starts. */
  std::optional<HeldLine> version;
  Repeats repeats;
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

/** Writes the version line at the head of each file after the first. The sink calls this under
 *  its own lock. */
class FileHead {
 public:
  FileHead(std::string name, const FileOptions& options)
      : name_(std::move(name)),
        formatter_(options.pattern, spdlog::pattern_time_type::local, options.lineEnd) {}

  void opened(std::FILE* file) {
    if (!std::exchange(started_, true)) return;
    std::optional<HeldLine> line;
    {
      const std::lock_guard lock(destination().mutex);
      line = destination().version;
    }
    if (!line) return;
    const spdlog::details::log_msg message({line->file, line->line, line->function.c_str()}, name_,
                                           spdlogLevel(line->level), line->text);
    spdlog::memory_buf_t formatted;
    formatter_.format(message, formatted);
    std::fwrite(formatted.data(), 1, formatted.size(), file);
  }

 private:
  std::string name_;
  spdlog::pattern_formatter formatter_;
  bool started_ = false;
};

std::shared_ptr<spdlog::logger> makeFileLogger(const FileOptions& options) {
  auto head = std::make_shared<FileHead>(options.name, options);
  spdlog::file_event_handlers events;
  events.before_open = [](const spdlog::filename_t& name) {
    os::fillClosedStandardStreams();  // a log may be the first file a library opens
    const std::filesystem::path file(name);
    if (os::createFolders(file.parent_path())) os::createPrivateFile(file);
  };
  events.after_open = [head](const spdlog::filename_t&, std::FILE* file) {
    os::keepFromChildren(file);
    os::keepPrivate(file);
    head->opened(file);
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

void deliver(HeldLine line) {
  Destination& to = destination();
  std::unique_lock lock(to.mutex);
  if (const auto sink = to.sink) {
    lock.unlock();
    (*sink)(line.level, line.place(), line.text);
  } else if (to.held.size() < kMostHeldLines) {
    to.held.push_back(std::move(line));
  }
}

/** The text with at most kLongestText of its bytes, cut where a character begins. */
std::string bounded(std::string text) {
  if (text.size() <= kLongestText) return text;
  size_t cut = kLongestText;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  const size_t length = text.size();
  text.resize(cut);
  return text + fmt::format("… ({} bytes)", length);
}

HeldLine formatted(Level level, const Place& place, fmt::string_view format,
                   fmt::format_args arguments) {
  return {level, place.file, place.line, place.function,
          bounded(redact(fmt::vformat(format, arguments)))};
}

bool alike(const HeldLine& one, const HeldLine& other) {
  return one.level == other.level && one.line == other.line &&
         std::strcmp(one.file, other.file) == 0 && one.function == other.function &&
         one.text == other.text;
}

// The callers hold the lock of the repeats.

void writeCount(Repeats& repeats, Clock::time_point now) {
  if (repeats.count == 0 || !repeats.last) return;
  const HeldLine& last = *repeats.last;
  deliver({last.level, last.file, last.line, last.function,
           fmt::format("{} (repeated {} times)", last.text, std::exchange(repeats.count, 0))});
  repeats.written = now;
}

void writeCountsUntilTheRunEnds() {
  Repeats& of = destination().repeats;
  std::unique_lock lock(of.mutex);
  while (of.count != 0) {
    const Clock::time_point due = of.written + kRepeatInterval;
    if (Clock::now() >= due) {
      writeCount(of, Clock::now());
    } else {
      lock.unlock();
      std::this_thread::sleep_until(due);
      lock.lock();
    }
  }
  of.flushing = false;
}

/** Has a thread write the count if no other line comes to do it. Without one, the next line
 *  does. */
void flushLater(Repeats& repeats) {
  if (repeats.flushing) return;
  repeats.flushing =
      static_cast<bool>(os::startDetachedThread("gsk log", writeCountsUntilTheRunEnds));
}

void record(HeldLine line) {
  Repeats& of = destination().repeats;
  const std::lock_guard lock(of.mutex);
  const Clock::time_point now = Clock::now();
  if (of.last && alike(*of.last, line)) {
    if (of.count == 0 && now - of.written >= kRepeatInterval) {
      of.written = now;
      return deliver(std::move(line));
    }
    ++of.count;
    if (now - of.written >= kRepeatInterval) return writeCount(of, now);
    return flushLater(of);
  }
  writeCount(of, now);
  of.last = line;
  of.written = now;
  deliver(std::move(line));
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
  // A count belongs with its line, in the destination that has it.
  Repeats& of = destination().repeats;
  const std::lock_guard repeatsLock(of.mutex);
  writeCount(of, Clock::now());
  of.last.reset();

  Destination& to = destination();
  std::unique_lock lock(to.mutex);
  to.sink = std::make_shared<const Sink>(std::move(sink));
  to.level = level;
  std::vector<HeldLine> held = std::exchange(to.held, {});
  lock.unlock();

  for (HeldLine& line : held) {
    if (enabled(line.level)) deliver(std::move(line));
  }
}

bool enabled(Level level) {
  return level >= destination().level;
}

void writeFormatted(Level level, const Place& place, fmt::string_view format,
                    fmt::format_args arguments) noexcept {
  try {
    record(formatted(level, place, format, arguments));
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): logging must not throw
    // There is nowhere left to report it.
  }
}

void writeVersionFormatted(const Place& place, fmt::string_view format,
                           fmt::format_args arguments) noexcept {
  try {
    HeldLine line = formatted(Level::Info, place, format, arguments);
    {
      const std::lock_guard lock(destination().mutex);
      destination().version = line;
    }
    if (enabled(Level::Info)) record(std::move(line));
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): logging must not throw
  }
}

}  // namespace gsk::log
