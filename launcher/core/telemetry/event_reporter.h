#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "launcher/core/json.h"
#include "launcher/core/net/request_headers.h"
#include "launcher/core/telemetry/collector_records.h"
#include "launcher/core/telemetry/retry_store.h"

namespace gsk::launcher {

/** The launcher's telemetry. It masks secrets, posts each record to the first collector that takes
 *  it, and otherwise parks it for the next start. It never throws into its caller, so that no
 *  report takes a window's result with it. Any thread. */
class CEventReporter {
 public:
  enum class Delivery {
    Background,
    /** Waits for the collectors; for when the process is about to end. */
    Now,
  };

  static CEventReporter& GetInstance();

  void SetContext(const LaunchParams& launch);
  void SetUserId(const std::string& userId);
  std::string userId() const;
  /** The listener runs after each SetUserId, on its thread. Set it during start-up. */
  void OnUserIdChanged(std::function<void()> listener) { userIdListener_ = std::move(listener); }

  const DeviceIdentity& identity() const { return source_.device; }
  DeviceHeaders device() const { return {identity().udid, identity().udid2, identity().osVersion}; }

  /** `extra` is normally a JSON object. False only if the record is known to be lost. */
  bool Report(const std::string& eventId, const std::string& category,
              const std::string& extra = "", Delivery delivery = Delivery::Background);
  bool ReportCustom(const std::string& eventId, const std::string& category,
                    const std::string& extra, Delivery delivery = Delivery::Background);
  void ReportSdkLog(const std::string& key, const std::string& value);
  void ReportSdkAction(const std::string& action);

  /** Opens the file beside the program in which records are parked. */
  bool OpenLogDatabase();
  /** Starts posting what earlier runs parked. */
  void RetryParkedRecords();

  /** Gives the posts under way this long, parks the rest and closes the database. */
  void Shutdown(std::chrono::milliseconds grace = std::chrono::seconds(1));

  CEventReporter();

 private:
  RecordSource source() const;
  bool send(std::string record, Delivery delivery);
  bool postOrPark(const std::string& record);
  bool post(const std::string& record, const std::stop_token& stop) const;

  const std::vector<std::string> collectors_;
  RetryStore store_;
  std::stop_source stop_;
  std::function<void()> userIdListener_;

  mutable std::mutex mutex_;
  RecordSource source_;
  std::list<std::future<void>> posts_;
};

/** Reports an event in the background, under the category that its id begins with:
 *  `ReportEvent("pay.health.api", JsonObject({{"cost", cost}}))`. */
void ReportEvent(const std::string& eventId, const JsonValue& extra);

}  // namespace gsk::launcher
