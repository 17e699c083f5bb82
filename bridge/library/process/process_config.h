#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "common/base/immortal.h"

namespace gsk::tendril {

/** The settings that a restarted host gets again. One record serves all modules.
 *
 *  Whoever changes or replays a setting sends it while holding the lock, so the value that a host
 *  hears last is the one stored last. */
struct ProcessConfig {
  /** The record, locked for as long as this object lives. */
  class Locked {
   public:
    Locked() : lock_(shared().first) {}

    ProcessConfig& operator*() const { return shared().second; }
    ProcessConfig* operator->() const { return &shared().second; }

   private:
    static std::pair<std::mutex, ProcessConfig>& shared() {
      static Immortal<std::pair<std::mutex, ProcessConfig>> instance;
      return *instance;
    }

    std::lock_guard<std::mutex> lock_;
  };

  using Text = std::string ProcessConfig::*;

  std::string language;
  std::string userDataPath;
  std::string server;
  std::string playerToken;
  std::string region;

  std::string webViewEnv;
  std::string webViewGlobalConfig;
  std::string payEnv;
  std::string payGlobalConfig;
  std::string coreUiConfig;
  std::string coreUiInfo;
  int64_t coreUiWindow = 0;
};

}  // namespace gsk::tendril
