#pragma once

#include <fmt/core.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The log of one binary. Every library and program links its own copy of this code, so none of them
// shares a logger with another or with the game. Each line is redacted and bounded, and a line that
// repeats the one before it is counted instead of written again. Any thread.
namespace gsk::log {

/** A logged text longer than this is cut, and ends with its length, as "… (16777229 bytes)". */
inline constexpr size_t kLongestText = 32 * 1024;

/** A line alike to the one before it (level, place and text) is counted. The count is written,
 *  as the line followed by " (repeated N times)", when another line comes or once this much time
 *  has passed since the line or its last count was written. A line that comes alone after that
 *  time is written as itself. */
inline constexpr std::chrono::milliseconds kRepeatInterval{1000};

enum class Level { Debug, Info, Warning, Error };

struct Place {
  const char* file;
  int line;
  const char* function;
};

struct FileOptions {
  std::string name;
  std::filesystem::path file;
  /** In spdlog's notation. */
  std::string pattern = "[%Y-%m-%d %H:%M:%S:%e][%l][thread %t][%s:%#][%!]%v";
  size_t bytesPerFile = 1024 * 1024;
  size_t rotatedFiles = 3;
  std::string lineEnd = "\n";
  Level level = Level::Info;
};

using Sink = std::function<void(Level, const Place&, std::string_view text)>;

// Each of these three replaces the destination. The first lines of a process are held until it has
// one, and written then.

/** Logs to rotating files that only their owner can read, flushing every line. Each file that
 *  rotation starts begins with the version line. False if the file cannot be opened. */
bool toFile(const FileOptions& options);
/** Logs to standard error. */
void toConsole(std::string name, Level level = Level::Warning);
void toSink(Sink sink, Level level = Level::Info);

bool enabled(Level level);
void writeFormatted(Level level, const Place& place, fmt::string_view format,
                    fmt::format_args arguments) noexcept;

template <class... Arguments>
void write(Level level, const Place& place, fmt::format_string<Arguments...> format,
           Arguments&&... arguments) {
  if (enabled(level)) writeFormatted(level, place, format, fmt::make_format_args(arguments...));
}

void writeVersionFormatted(const Place& place, fmt::string_view format,
                           fmt::format_args arguments) noexcept;

/** Writes the binary's version line, which also begins each file that rotation starts. */
template <class... Arguments>
void writeVersion(const Place& place, fmt::format_string<Arguments...> format,
                  Arguments&&... arguments) {
  writeVersionFormatted(place, format, fmt::make_format_args(arguments...));
}

}  // namespace gsk::log

#define LOG_AT(level, ...) ::gsk::log::write(level, {__FILE__, __LINE__, __func__}, __VA_ARGS__)
#define LOG_DEBUG(...) LOG_AT(::gsk::log::Level::Debug, __VA_ARGS__)
#define LOG_INFO(...) LOG_AT(::gsk::log::Level::Info, __VA_ARGS__)
#define LOG_WARN(...) LOG_AT(::gsk::log::Level::Warning, __VA_ARGS__)
#define LOG_ERROR(...) LOG_AT(::gsk::log::Level::Error, __VA_ARGS__)
/** At the level of LOG_INFO. */
#define LOG_VERSION(...) ::gsk::log::writeVersion({__FILE__, __LINE__, __func__}, __VA_ARGS__)
