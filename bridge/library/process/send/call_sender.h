#pragma once

#include <initializer_list>
#include <span>

#include "bridge/library/process/call_log.h"
#include "bridge/library/process/process_config.h"

namespace gsk::tendril {

using Arguments = std::initializer_list<Argument>;

/** Sends one call, without a log line; true if it was handed on to a connected peer. */
bool sendCall(const Call& call, Arguments arguments = {}, Serial serial = 0);

/** A call whose one text is kept for the next host. */
struct StoredSetting {
  const Call& call;
  ProcessConfig::Text field;
};

/** The call that sets a library up. Its first two texts are kept for the next host. */
struct StoredSetup {
  const Call& call;
  ProcessConfig::Text env;
  ProcessConfig::Text globalConfig;
};

/** What the senders of all modules do. Any thread. */
class CallSender {
 public:
  /** Writes the call's log line and sends it; true if it was handed on. */
  bool send(const Call& call, Arguments arguments = {}) const;

  void set(const StoredSetting& setting, const char* value) const;
  void setUp(const StoredSetup& setup, const char* env, const char* globalConfig,
             const char* businessConfig) const;

 protected:
  explicit CallSender(CallLog log) : log_(log) {}

  /** Sends those of the settings that are not empty. */
  void replay(const ProcessConfig& config, std::initializer_list<StoredSetting> settings) const;
  void replay(const ProcessConfig& config, const StoredSetup& setup) const;

  /** Logs the call's name followed by `words`. */
  void logFailure(const Call& call, const char* words) const;

  const CallLog log_;
};

}  // namespace gsk::tendril
