#pragma once

#include <filesystem>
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

/** Whether a file whose path holds `name` is mapped into the process. */
bool hasMapped(os::ProcessId process, std::string_view name);

}  // namespace gsk::sandbox
