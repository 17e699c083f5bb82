#pragma once

#include <string>

#include "platform/os/module.h"

namespace gsk::glasswing {

/** The publisher's notification library, loaded on first use. Without it every call fails. */
class NotificationWrapper {
 public:
  /** Gets a push as JSON, on a thread of that library. */
  using Callback = void (*)(const char* data);

  static const NotificationWrapper& instance();

  NotificationWrapper();

  /** 0 for success. */
  int NotificationInit(const std::string& region) const;
  void NotificationSetEnvironment(const std::string& environment) const;
  bool NotificationSetUserDataPath(const std::string& path) const;
  /** 0 for success. */
  int NotificationSubscribe(const std::string& code, const std::string& topic,
                            const std::string& parameters, Callback callback) const;

 private:
  const os::Library library_;
};

}  // namespace gsk::glasswing
