#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/descriptor.h"

namespace gsk::os {

using ProcessId = int;

ProcessId currentProcessId();
ProcessId parentProcessId();
int currentThreadId();
bool isMainThread();
bool isSuperuser();

/** Whether the process exists and has not ended. It is not reaped. */
bool isProcessAlive(ProcessId id);
/** The file of the program that a process runs. */
std::optional<std::filesystem::path> programPathOf(ProcessId id);

/** Makes a write to a closed connection fail instead of ending the process. For the kit's own
 *  programs only. */
void ignoreBrokenPipes();

/** The arguments of the running program, its own name first. */
std::vector<std::string> commandLine();

/** What to start. No shell is involved: the arguments arrive byte for byte. */
struct Command {
  /** A path, or a bare name to look up in the PATH of the kept environment. */
  std::filesystem::path program;
  std::vector<std::string> arguments;
  /** "NAME=value" entries laid over the kept environment (see Environment). */
  std::vector<std::string> environment;
  /** The working folder; empty keeps this process's. */
  std::filesystem::path folder;
  /** Standard streams. Without one, input is empty and the other two are shared with the caller,
   *  or go to the null device where the caller has none to share. */
  const Descriptor* input = nullptr;
  const Descriptor* output = nullptr;
  const Descriptor* errors = nullptr;
};

/** A hold on one process, which stays on that process even when its id is reused. Dropping it
 *  leaves the process running. It works whatever the program does with SIGCHLD. */
class Process {
 public:
  /** Starts a child with default signal handling and no descriptors but its standard streams.
   *  None where no copy of the environment could be kept for it (see Environment::keep). */
  static std::optional<Process> spawn(const Command& command);
  /** Takes hold of any process, such as the parent; none if there is no such process. */
  static std::optional<Process> open(ProcessId id);

  ProcessId id() const { return id_; }

  /** Returns true once the process has ended, and reaps it if it is a child. */
  bool wait(Timeout timeout = kForever);
  /** The same, but returns false as soon as `cancel` is raised. */
  bool wait(const Wakeup& cancel, Timeout timeout = kForever);
  bool running() { return !wait(std::chrono::milliseconds(0)); }
  /** True once the process has ended, or is ending because it was killed: from then on it runs
   *  none of its own code, so it takes no further message. */
  bool ending();

  /** After a wait for a child: its exit code, or 128 plus the signal that ended it. None when
   *  something else reaped it. */
  std::optional<int> exitCode() const { return exitCode_; }

  /** Asks the process to end. Any thread. */
  void terminate() const;
  /** Ends it at once. Any thread. */
  void kill() const;

  /** Becomes readable when the process ends. */
  const Descriptor& descriptor() const { return handle_; }

 private:
  Process(ProcessId id, Descriptor handle) : id_(id), handle_(std::move(handle)) {}
  bool reapIf(bool ended);

  ProcessId id_;
  Descriptor handle_;
  std::optional<int> exitCode_;
};

/** Leaves a child running and reaps it when it ends; where no thread can be started to wait for
 *  it, a later call reaps it once it has ended. */
void forget(Process child);

/** Starts a program that nobody will wait for. */
bool spawnAndForget(const Command& command);

}  // namespace gsk::os
