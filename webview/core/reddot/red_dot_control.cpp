#include "webview/core/reddot/red_dot_control.h"

#include <vector>

#include <QRandomGenerator>

#include "common/base/clock.h"
#include "common/base/guarded.h"
#include "common/base/log.h"
#include "platform/os/thread.h"
#include "webview/core/config/config_controller.h"
#include "webview/core/control/page_window_slot.h"
#include "webview/core/event_log.h"
#include "webview/core/frame_wrapper.h"
#include "webview/core/game_callbacks.h"
#include "webview/core/qt_server_requests.h"
#include "webview/core/reddot/web_version_controller.h"
#include "webview/core/strict_json.h"

namespace gsk::glasswing {
namespace {

constexpr int kShortestPushDelayMs = 1000;
constexpr int kFlagsChangedEvent = 0;
constexpr std::string_view kTopicPrefix = "Bulletin_";

/** Both ends included. */
int RandomInt(int low, int high) {
  return low + QRandomGenerator::global()->bounded(high - low + 1);
}

void logEvent(const char* name, const std::string& type, Json properties = Json::object()) {
  properties["bulletin_type"] = type;
  EventLogAssist::bulletin().logEvent(name, properties);
}

void flushState() {
  WebVersionController::instance().FlushLocalBulletinToDisk();
  WebVersionController::instance().FlushPopupVersionToDisk();
}

/** The type number in a push, if it is about bulletins. Throws if the push is malformed. */
std::optional<int> pushedTypeNumber(const std::string& push) {
  const Json message = parseStrictly(push);
  if (!message.contains("type")) return std::nullopt;
  const auto topic = message.at("type").get<std::string>();
  const size_t at = topic.find(kTopicPrefix);
  if (at == std::string::npos) return std::nullopt;
  return std::stoi(topic.substr(at + kTopicPrefix.size()));
}

}  // namespace

RedDotControl::RedDotControl(const ConfigController& config, GameCallbacks& callbacks,
                             const PageWindowSlot& bulletinWindow)
    : config_(config), callbacks_(callbacks), bulletinWindow_(bulletinWindow) {}

void RedDotControl::setBulletinTypes(std::set<std::string> types) {
  const std::lock_guard lock(redDotMutex_);
  bulletinTypes_ = std::move(types);
}

std::set<std::string> RedDotControl::bulletinTypes() const {
  const std::lock_guard lock(redDotMutex_);
  return bulletinTypes_;
}

RedDotControl::Flags RedDotControl::flagsOf(const std::string& type) {
  const std::lock_guard lock(redDotMutex_);
  return redDotStates_[type];
}

bool RedDotControl::store(const std::string& type, Flags flags) {
  const std::lock_guard lock(redDotMutex_);
  return std::exchange(redDotStates_[type], flags) != flags;
}

std::string RedDotControl::GetRedDotState(const std::string& type) {
  Flags flags;
  if (bulletinTypes().contains(type)) {
    flags = flagsOf(type);
    logEvent("reddot_status_query", type,
             {{"reddot_status", flags.showRedDot}, {"popup_status", flags.showPopup}});
  }
  return compactJson({{"showPopup", flags.showPopup}, {"showRedDot", flags.showRedDot}});
}

void RedDotControl::PreRequest() {
  const auto isKnown = [this](const std::string& type) {
    const std::lock_guard lock(redDotMutex_);
    return redDotStates_.contains(type);
  };
  for (const std::string& type : bulletinTypes()) {
    if (isKnown(type) || !config_.IsTargetReady(type)) continue;
    const QUrl url = config_.GetBulletinVersionUrl(type);
    if (!url.isEmpty()) postQuery(type, url, Query::StartUp, 0);
  }
}

void RedDotControl::refresh(const std::string& type) {
  logEvent("reddot_refresh_request", type);
  RequestPopupAndRedDot(type, false);
}

void RedDotControl::RefreshPopupAndRedDot(const std::string& field) {
  for (const std::string& type : bulletinTypes()) {
    if (!config_.TargetUsesParam(type, field)) continue;
    logEvent("reddot_refresh_request", type);
    LOG_INFO("Updated, field: {}, type: {}", field, type);
    RequestPopupAndRedDot(type, false);
  }
}

void RedDotControl::SubscribeBulletin(NotificationWrapper::Callback onPush) const {
  const std::string parameters =
      compactJson({{"channel", config_.settings().channel}, {"platform", "Windows"}});
  std::vector<std::string> topics;
  for (const std::string& type : bulletinTypes()) {
    const int number = config_.GetTargetType(type);
    if (number == -1) {
      LOG_ERROR("Wrong type: {}", type);
      continue;
    }
    topics.push_back(fmt::format("{}{}", kTopicPrefix, number));
  }
  const auto subscribe = [code = config_.GetNotificationCode(), topics, parameters, onPush] {
    for (const std::string& topic : topics) {
      const int error =
          NotificationWrapper::instance().NotificationSubscribe(code, topic, parameters, onPush);
      if (error) LOG_ERROR("NotificationSubscribe failed: {}, type: {}", error, topic);
    }
  };
  // The library subscribes over the network, which the game's thread does not wait for.
  const os::StartedThread subscribing =
      os::startDetachedThread("gsk subscribe", [subscribe] { guarded(subscribe); });
  if (!subscribing) {
    LOG_ERROR("cannot start the thread that subscribes, so the start does: {}",
              subscribing.refusal);
    subscribe();
  }
}

void RedDotControl::SubscribeCallBack(const std::string& push) {
  std::string type;
  try {
    if (const auto number = pushedTypeNumber(push)) type = config_.GetTargetName(*number);
  } catch (const Json::exception& error) {
    LOG_ERROR("SubscribeCallBack Parse config failed! {}", error.what());
  } catch (const std::exception& error) {
    LOG_ERROR("SubscribeCallBack failed! {}", error.what());
  }
  if (type.empty()) return;
  {
    const std::lock_guard lock(redDotMutex_);
    pushTimes_.try_emplace(type, epochMilliseconds());
  }
  RequestPopupAndRedDot(type, true);
  logEvent("reddot_longlink_receive", type);
}

void RedDotControl::RequestPopupAndRedDot(const std::string& type, bool debounced) {
  LOG_INFO("RequestPopupAndRedDot");
  FrameWrapper::workAsynPluginThread_Trellis([this, type, debounced] {
    if (!debounced) {
      queryNow(type);
    } else if (!deferWhileShown(type)) {
      queryAfterDelay(type);
    }
  });
}

bool RedDotControl::deferWhileShown(const std::string& type) {
  if (!bulletinWindow_.shows(type)) return false;
  pendingRequests_.insert(type);
  return true;
}

void RedDotControl::sendDeferredQuery(const std::string& type) {
  if (pendingRequests_.erase(type)) queryNow(type);
}

// A push reaches every player at once; the random delay spreads their queries.
void RedDotControl::queryAfterDelay(const std::string& type) {
  LOG_INFO("requestPopupAndRedDot");
  if (!bulletinTypes().contains(type)) return tellListener(type, {});
  if (config_.GetBulletinVersionUrl(type).isEmpty()) return;

  const int delay = RandomInt(kShortestPushDelayMs,
                              std::max(kShortestPushDelayMs, config_.GetNotificationDelayMs()));
  LOG_INFO("random_ms: {}", delay);
  Debouncer& debouncer = debouncers_[type];
  debouncer.SetInterval(std::chrono::milliseconds(delay));
  debouncer.Trigger([this, type] { queryNow(type); });
}

// One query of a type is out at a time. Asks that come meanwhile make one more when it is answered,
// with the settings of that moment: a burst of changes neither piles up requests nor misses the
// last change.
void RedDotControl::queryNow(const std::string& type) {
  if (deferWhileShown(type)) return;
  if (queriesOut_.contains(type)) {
    queriesDue_.insert(type);
    return;
  }
  const QUrl url = config_.GetBulletinVersionUrl(type);
  if (url.isEmpty()) return;
  queriesOut_.insert(type);

  std::unique_lock lock(redDotMutex_);
  const auto push = pushTimes_.extract(type);
  lock.unlock();
  postQuery(type, url, Query::OnDemand, push ? epochMilliseconds() - push.mapped() : 0);
}

void RedDotControl::postQuery(const std::string& type, const QUrl& url, Query query,
                              int64_t waitedMs) {
  logEvent("reddot_status_query_start", type, {{"wait_time_ms", waitedMs}});
  FrameWrapper::workAsynPluginThread_Trellis([this, type, url, query] {
    QtServerRequests(url).GetAsync([this, type, query](const std::string& text) {
      try {
        applyReply(type, query, parseStrictly(text));
      } catch (const std::exception& error) {
        LOG_ERROR("Something error when parse json str from server. {}, ret: {}", error.what(),
                  text);
      }
      if (query == Query::OnDemand) queryAnswered(type);
    });
  });
}

void RedDotControl::queryAnswered(const std::string& type) {
  queriesOut_.erase(type);
  if (queriesDue_.erase(type)) queryNow(type);
}

void RedDotControl::applyReply(std::string type, Query query, const Json& reply) {
  if (const int code = reply.at("code").get<int>()) {
    LOG_ERROR("Announcement version info request failed with code: {}", code);
    return;
  }
  const Json& data = reply.at("data");
  const auto key = data.at("key").get<std::string>();
  if (query == Query::OnDemand) {
    const int number = data.at("type").get<int>();
    type = config_.GetTargetName(number);
    if (type.empty()) {
      LOG_ERROR("wrong type: {}", number);
      return;
    }
  }
  const auto popupVersion = data.at("popupVersion").get<int64_t>();
  if (!data.at("onlineList").is_array()) {
    LOG_ERROR("online list not array");
    return;
  }

  WebVersionController& state = WebVersionController::instance();
  state.UpdateOnlineBulletins(type, data.at("onlineList").get<std::vector<Bulletin>>());
  const Flags flags{.showRedDot = state.NeedRedDot(type, config_.IsRedDotSyncEnabled()),
                    .showPopup = state.NeedPopup(type, key, popupVersion)};
  if (store(type, flags) && query == Query::OnDemand) announceChange(type, flags);
  state.SetPopupVersion(key, popupVersion);
  flushState();
}

void RedDotControl::applyPageReport(const std::string& type, const std::string& popupKey,
                                    int64_t popupVersion) {
  WebVersionController& state = WebVersionController::instance();
  Flags flags = flagsOf(type);
  flags.showRedDot = state.NeedRedDot(type, config_.IsRedDotSyncEnabled());
  if (!popupKey.empty()) {
    flags.showPopup = state.NeedPopup(type, popupKey, popupVersion);
    state.SetPopupVersion(popupKey, popupVersion);
  }
  if (store(type, flags)) announceChange(type, flags);
  flushState();
}

void RedDotControl::tellListener(const std::string& type, Flags flags) {
  const Json data = {
      {"showPopup", flags.showPopup}, {"showRedDot", flags.showRedDot}, {"target", type}};
  callbacks_.deliver(TextResult::BulletinEvent,
                     compactJson({{"data", data}, {"eventCode", kFlagsChangedEvent}}));
}

void RedDotControl::announceChange(const std::string& type, Flags flags) {
  tellListener(type, flags);
  logEvent("reddot_monitor", type,
           {{"reddot_status", flags.showRedDot}, {"popup_status", flags.showPopup}});
}

void RedDotControl::stop() {
  debouncers_.clear();
}

}  // namespace gsk::glasswing
