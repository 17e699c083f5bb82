#include "webview/core/reddot/notification_wrapper.h"

#include "common/base/immortal.h"
#include "common/base/log.h"

namespace gsk::glasswing {

const NotificationWrapper& NotificationWrapper::instance() {
  static const Immortal<NotificationWrapper> wrapper;
  return *wrapper;
}

NotificationWrapper::NotificationWrapper() : library_(os::Library::loadSibling("rerovodavozo")) {
  if (!library_) LOG_ERROR("load zkmarqueesdk error:{}", library_.error());
}

int NotificationWrapper::NotificationInit(const std::string& region) const {
  const auto entry = library_.find<int(const char*)>("NotificationInit");
  return entry ? entry(region.c_str()) : -1;
}

void NotificationWrapper::NotificationSetEnvironment(const std::string& environment) const {
  const auto entry = library_.find<void(const char*)>("NotificationSetEnvironment");
  if (entry) entry(environment.c_str());
}

bool NotificationWrapper::NotificationSetUserDataPath(const std::string& path) const {
  const auto entry = library_.find<bool(const char*)>("NotificationSetUserDataPath");
  return entry && entry(path.c_str());
}

int NotificationWrapper::NotificationSubscribe(const std::string& code, const std::string& topic,
                                               const std::string& parameters,
                                               Callback callback) const {
  const auto entry =
      library_.find<int(const char*, int, const char*, const char*, const char*, Callback)>(
          "NotificationSubscribe");
  return entry ? entry(code.c_str(), 0, "", topic.c_str(), parameters.c_str(), callback) : -1;
}

}  // namespace gsk::glasswing
