#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/process.h"

namespace gsk::sandbox {

std::filesystem::path sourceFolder();
std::filesystem::path buildFolder();

struct ProgramResult {
  int exitCode;
  std::string output;
};

/** Runs a program to its end: `runProgram({"openssl", "md5"}, "text")`. */
ProgramResult runProgram(std::vector<std::string> words, std::string_view input = {});

/** A program that runs beside its owner and is ended with it. */
class Companion {
 public:
  /** Standard input and output become pipes to this object. */
  explicit Companion(os::Command command);
  Companion(const Companion&) = delete;
  ~Companion();

  os::Process& process() { return process_; }

  void writeLine(const std::string& line);
  /** The next line of its output, if there is a whole one. */
  std::optional<std::string> pollLine();
  std::string awaitLine();

 private:
  using Ends = std::pair<os::Descriptor, os::Descriptor>;
  Companion(os::Command command, Ends input, Ends output);

  os::Descriptor input_;
  os::Descriptor output_;
  os::Process process_;
  std::string unread_;
};

/** The whole of a file that a step needs. */
std::string fileText(const std::filesystem::path& file);

/** Ends a process at once. */
void killProcess(os::ProcessId process);

/** Whether this program was built with the leak checker, which the kit's programs run where they
 *  end. */
inline constexpr bool kLeaksAreChecked =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

/** The processes other than this one whose folder in /proc matches. */
std::vector<os::ProcessId> processesWhere(
    const std::function<bool(const std::filesystem::path&)>& matches);
/** The processes other than this one whose environment as they started held `text`. */
std::vector<os::ProcessId> processesWhoseEnvironmentHolds(const std::string& text);

/** The parent of a process; none where it has ended. */
std::optional<os::ProcessId> parentOf(os::ProcessId process);

/** Whether `ancestor` started the process, or one of the processes that it started did, and so
 *  on; false where the process has ended. */
bool isDescendantOf(os::ProcessId process, os::ProcessId ancestor);

/** Whether a file whose path holds `name` is mapped into the process. */
bool hasMapped(os::ProcessId process, std::string_view name);

}  // namespace gsk::sandbox
