#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

#include "bridge/library/process/sdk_thread.h"
#include "platform/os/process.h"

namespace gsk::tendril {

/** Keeps one host process alive beside the game. Two restarts follow at once and every third after
 *  a pause. Its thread is never joined, so a started supervisor is never destroyed. Any thread. */
class HostSupervisor {
 public:
  /** All three run on the start worker. */
  struct Hooks {
    std::function<os::Command()> command;
    /** The host has ended, or could not be started. */
    std::function<void()> onExit;
    /** Another one will start when this returns. */
    std::function<void()> onRestart;
  };

  explicit HostSupervisor(Hooks hooks, std::chrono::milliseconds pause = std::chrono::seconds(60))
      : hooks_(std::move(hooks)), pause_(pause) {}

  /** False if its thread could not start: then no host ever starts. */
  bool start();
  /** Starts no further host. A running one is left alone and its exit is still reported. */
  void stop();

  bool processRunning() const { return processRunning_; }
  /** Whether this is the present host. An ended one counts until onExit has returned. */
  bool isHost(os::ProcessId process) const;

 private:
  void startProcess();
  void runHost();
  std::optional<os::Process> spawn();
  void restart();

  const Hooks hooks_;
  const std::chrono::milliseconds pause_;
  N7SDKThread startWorker_;
  std::atomic<bool> restartEnabled_ = true;
  std::atomic<bool> processRunning_ = false;
  int restartCount_ = 0;

  mutable std::mutex hostMutex_;
  std::optional<os::ProcessId> host_;
};

}  // namespace gsk::tendril
