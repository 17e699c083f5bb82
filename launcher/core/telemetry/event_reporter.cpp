#include "launcher/core/telemetry/event_reporter.h"

#include <algorithm>

#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "common/base/log.h"
#include "launcher/core/net/http_client.h"
#include "launcher/core/util/digests.h"
#include "platform/os/module.h"
#include "platform/os/thread.h"

namespace gsk::launcher {
namespace {

constexpr char kReportPath[] = "/collector/api/report";
constexpr char kLogDatabase[] = "RUDiz.db";
constexpr int kTaken = 200;
constexpr int kActionLevel = 3;

bool hasEnded(const std::future<void>& post) {
  return post.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

CEventReporter& CEventReporter::GetInstance() {
  static Immortal<CEventReporter> instance;
  return *instance;
}

CEventReporter::CEventReporter()
    : collectors_{ServiceUrl("collector", kReportPath),
                  ServiceUrl("collector_backup", kReportPath)},
      source_{.device = DeviceIdentity::read()} {}

void CEventReporter::SetContext(const LaunchParams& launch) {
  const std::lock_guard lock(mutex_);
  source_.launch = launch;
}

void CEventReporter::SetUserId(const std::string& userId) {
  {
    const std::lock_guard lock(mutex_);
    source_.userId = userId;
  }
  if (userIdListener_) userIdListener_();
}

std::string CEventReporter::userId() const {
  return source().userId;
}

bool CEventReporter::Report(const std::string& eventId, const std::string& category,
                            const std::string& extra, Delivery delivery) {
  return guarded(
      [&] {
        return send(BuildEventLogRecordJson({eventId, category, extra}, source()), delivery);
      },
      false);
}

bool CEventReporter::ReportCustom(const std::string& eventId, const std::string& category,
                                  const std::string& extra, Delivery delivery) {
  const EventLogRecord record{
      .eventId = eventId, .category = category, .extra = extra, .custom = true};
  return guarded([&] { return send(BuildEventLogRecordJson(record, source()), delivery); }, false);
}

void CEventReporter::ReportSdkLog(const std::string& key, const std::string& value) {
  const SdkLineLogRecord record{.action = SdkLineLogRecord::kLogAction, .key = key, .value = value};
  guarded([&] { send(BuildSdkLineLogJson(record, source()), Delivery::Background); });
}

void CEventReporter::ReportSdkAction(const std::string& action) {
  guarded([&] {
    send(BuildSdkLineLogJson({kActionLevel, action}, source()), Delivery::Background);
  });
}

bool CEventReporter::OpenLogDatabase() {
  return store_.open(os::moduleFolder() / kLogDatabase);
}

void CEventReporter::RetryParkedRecords() {
  store_.startRetrying(std::bind_front(&CEventReporter::post, this));
}

void CEventReporter::Shutdown(std::chrono::milliseconds grace) {
  const auto takePosts = [this] {
    const std::lock_guard lock(mutex_);
    return std::exchange(posts_, {});
  };
  const auto deadline = std::chrono::steady_clock::now() + grace;
  std::list<std::future<void>> posts = takePosts();
  for (const auto& post : posts) post.wait_until(deadline);
  stop_.request_stop();
  posts.splice(posts.end(), takePosts());
  for (const auto& post : posts) post.wait();
  store_.close();
}

RecordSource CEventReporter::source() const {
  const std::lock_guard lock(mutex_);
  return source_;
}

bool CEventReporter::send(std::string record, Delivery delivery) {
  if (delivery == Delivery::Now) return postOrPark(record);
  std::promise<void> ended;
  std::future<void> posted = ended.get_future();
  const std::lock_guard lock(mutex_);
  posts_.remove_if(hasEnded);
  // Waited for through its future, which Shutdown may give up on.
  const os::StartedThread started =
      os::startDetachedThread("event post", [this, record, ended = std::move(ended)]() mutable {
        guarded([&] { postOrPark(record); });
        ended.set_value();
      });
  if (started) {
    posts_.push_back(std::move(posted));
    return true;
  }
  // Parked for a later start, which posts it; the caller goes on as if it had been sent.
  LOG_WARN("no thread to post an event, which is parked: {}", started.refusal);
  return store_.park(record);
}

bool CEventReporter::postOrPark(const std::string& record) {
  return post(record, stop_.get_token()) || store_.park(record);
}

bool CEventReporter::post(const std::string& record, const std::stop_token& stop) const {
  const HttpHeaders headers = BuildCollectorHeaders(Sha256Base64(record));
  return std::ranges::any_of(collectors_, [&](const std::string& url) {
    CWinHttpClient client(url, headers);
    client.SetPostData(record);
    client.SetStopToken(stop);
    return client.SendRequest(HttpMethod::Post) && client.GetStatusCode() == kTaken;
  });
}

void ReportEvent(const std::string& eventId, const JsonValue& extra) {
  guarded([&] {
    CEventReporter::GetInstance().Report(eventId, eventId.substr(0, eventId.find('.')),
                                         WriteJson(extra));
  });
}

}  // namespace gsk::launcher
