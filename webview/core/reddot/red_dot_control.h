#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "common/base/json.h"
#include "webview/core/reddot/debouncer.h"
#include "webview/core/reddot/notification_wrapper.h"

class QUrl;

namespace gsk::glasswing {

class ConfigController;
class GameCallbacks;
class PageWindowSlot;

/** Keeps each bulletin type's red dot and popup flag in step with the version service and with what
 *  the player has read, and tells the game of changes. */
class RedDotControl {
 public:
  RedDotControl(const ConfigController& config, GameCallbacks& callbacks,
                const PageWindowSlot& bulletinWindow);

  // Any thread. Only the flags are shared; queries and their replies are the plugin thread's.

  void setBulletinTypes(std::set<std::string> types);
  /** {"showPopup":p,"showRedDot":r}, from memory. */
  std::string GetRedDotState(const std::string& type);
  /** The first query of each type that is ready and unknown. The listener is not told of it. */
  void PreRequest();
  /** A query that the game asked for or caused. */
  void refresh(const std::string& type);
  /** Queries the types whose address holds this setting. */
  void RefreshPopupAndRedDot(const std::string& field);
  /** Subscribes to each type's pushes on a thread of its own, or on the caller's where none
   *  starts. `onPush` must pass its text to SubscribeCallBack. */
  void SubscribeBulletin(NotificationWrapper::Callback onPush) const;
  void SubscribeCallBack(const std::string& push);

  // Plugin thread.

  void applyPageReport(const std::string& type, const std::string& popupKey, int64_t popupVersion);
  /** Makes up for the queries that were held back while the window showed this type. */
  void sendDeferredQuery(const std::string& type);
  /** Drops the queries that are waiting out their delay. */
  void stop();

 private:
  struct Flags {
    bool showRedDot = false;
    bool showPopup = false;

    bool operator==(const Flags&) const = default;
  };
  enum class Query { StartUp, OnDemand };

  std::set<std::string> bulletinTypes() const;
  Flags flagsOf(const std::string& type);
  /** Returns whether they differ from the stored ones. */
  bool store(const std::string& type, Flags flags);

  void RequestPopupAndRedDot(const std::string& type, bool debounced);
  /** Whether the window shows the type, in which case the query waits for it to close. */
  bool deferWhileShown(const std::string& type);
  void queryAfterDelay(const std::string& type);
  void queryNow(const std::string& type);
  void postQuery(const std::string& type, const QUrl& url, Query query, int64_t waitedMs);
  void queryAnswered(const std::string& type);
  void applyReply(std::string type, Query query, const Json& reply);
  void tellListener(const std::string& type, Flags flags);
  void announceChange(const std::string& type, Flags flags);

  const ConfigController& config_;
  GameCallbacks& callbacks_;
  const PageWindowSlot& bulletinWindow_;

  mutable std::mutex redDotMutex_;
  std::set<std::string> bulletinTypes_;
  std::map<std::string, Flags> redDotStates_;
  /** When the first unanswered push came. */
  std::map<std::string, int64_t> pushTimes_;

  // Plugin thread.
  std::set<std::string> pendingRequests_;
  std::map<std::string, Debouncer> debouncers_;
  /** Types with an on-demand query on its way, and those asked for again meanwhile. */
  std::set<std::string> queriesOut_;
  std::set<std::string> queriesDue_;
};

}  // namespace gsk::glasswing
