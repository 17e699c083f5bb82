#include "bridge/library/process/send/call_sender.h"

#include "bridge/library/process/server/server_assist.h"
#include "common/base/redact.h"
#include "common/base/text.h"

namespace gsk::tendril {

bool sendCall(const Call& call, Arguments arguments, Serial serial) {
  ICPServerAssist& assist = ICPServerAssist::instance();
  std::string message = callMessage(call, arguments, serial);
  // The core UI that the game set up lives in the host, so calls made there stay there.
  if (assist.inHost() && call.module == ProcessModule::CoreUi) {
    assist.dispatchMsg(message);
    return true;
  }
  return assist.sendMsg(std::move(message), call.withoutHost == kHeld);
}

bool CallSender::send(const Call& call, Arguments arguments) const {
  log_.write(call.name, call.log, arguments);
  return sendCall(call, arguments);
}

void CallSender::set(const StoredSetting& setting, const char* value) const {
  if (setting.field == &ProcessConfig::playerToken) rememberSecret(textOf(value));
  const ProcessConfig::Locked config;
  (*config).*setting.field = textOf(value);
  send(setting.call, {value});
}

void CallSender::setUp(const StoredSetup& setup, const char* env, const char* globalConfig,
                       const char* businessConfig) const {
  const ProcessConfig::Locked config;
  (*config).*setup.env = textOf(env);
  (*config).*setup.globalConfig = textOf(globalConfig);
  send(setup.call, {env, globalConfig, businessConfig});
}

void CallSender::replay(const ProcessConfig& config,
                        std::initializer_list<StoredSetting> settings) const {
  for (const auto& [call, field] : settings) {
    if (!(config.*field).empty()) send(call, {config.*field});
  }
}

void CallSender::replay(const ProcessConfig& config, const StoredSetup& setup) const {
  send(setup.call, {config.*setup.env, config.*setup.globalConfig, ""});
}

void CallSender::logFailure(const Call& call, const char* words) const {
  const Argument parts[] = {call.name, words};
  log_.write(call.name, "{} {}", parts);
}

}  // namespace gsk::tendril
