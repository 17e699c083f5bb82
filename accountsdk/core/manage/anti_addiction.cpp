#include "accountsdk/core/manage/anti_addiction.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <QJsonObject>

#include "accountsdk/core/manage/anti_addiction_notice.h"
#include "accountsdk/core/manage/sdk_event_log.h"
#include "accountsdk/core/manage/zksdk_data.h"
#include "accountsdk/core/net/net_work_assist.h"
#include "common/base/log.h"

namespace gsk::zksdk {
namespace {

constexpr int64_t kChinaOffsetMs = 8 * 3600 * 1000;
constexpr int64_t kDayMs = 24 * 3600 * 1000;
constexpr int64_t kHourMs = 3600 * 1000;

enum OnlineState { kNotPlaying = 0, kPlaying = 1 };

}  // namespace

bool PlayWindow::contains(int64_t epochMilliseconds) const {
  const int64_t local = epochMilliseconds + kChinaOffsetMs;
  const int64_t ofDay = ((local % kDayMs) + kDayMs) % kDayMs;
  return ofDay >= startHour * kHourMs && ofDay <= endHour * kHourMs;
}

AntiAddiction& AntiAddiction::instance() {
  // Lives on the plugin thread as long as the process; Qt destroys nothing of it at exit.
  static AntiAddiction* const timer = new AntiAddiction(Options{});
  return *timer;
}

AntiAddiction::AntiAddiction(Options options) : options_(options) {
  // A coarse timer may fire a twentieth of the cycle early or late; a check is due once a cycle.
  cycle_.setTimerType(Qt::PreciseTimer);
  cycle_.setSingleShot(true);
  connect(&cycle_, &QTimer::timeout, this, &AntiAddiction::onCycle);
}

void AntiAddiction::Start() {
  LOG_INFO("Start anti addicition thread!");
  if (state_ != State::NotRunning) return;
  state_ = State::Paused;
  beginCycle();
}

// The cycle went on during the pause: after a long one the check is due at once.
std::chrono::milliseconds AntiAddiction::untilCycleEnds() const {
  using namespace std::chrono;
  return std::max(ceil<milliseconds>(options_.cycle - cycleClock_.elapsed()), milliseconds::zero());
}

void AntiAddiction::beginCycle() {
  cycleClock_.restart();
  if (state_ == State::Checking) cycle_.start(options_.cycle);
}

void AntiAddiction::Pause() {
  if (QZksdkData::instance().getLoginStatus() != LoginStatus::LoggedIn) {
    LOG_WARN("Not login!");
    return;
  }
  LOG_INFO("Pause anti addicition thread!");
  if (state_ == State::Checking) {
    LOG_INFO("Real pause anti addiciton!");
    // The cycle under way still ends with its check; the next one waits for the resume.
    state_ = State::Paused;
  }
  reportOnlineState(false);
}

void AntiAddiction::Resume() {
  if (QZksdkData::instance().getLoginStatus() != LoginStatus::LoggedIn) {
    LOG_WARN("Not login!");
    return;
  }
  LOG_INFO("Resume anti addicition thread!");
  if (state_ == State::Paused) {
    LOG_INFO("Real resume anti addiciton!");
    state_ = State::Checking;
    if (!cycle_.isActive()) cycle_.start(untilCycleEnds());
  }
  reportOnlineState(true);
}

void AntiAddiction::Stop() {
  LOG_INFO("Stop anti addicition thread!");
  Pause();
  ++session_;
  if (state_ != State::NotRunning) {
    LOG_INFO("Real stop anti addicition thread!");
    state_ = State::NotRunning;
    cycle_.stop();
  }
}

void AntiAddiction::initServerTime() {
  if (!connected_) {
    connected_ = true;
    connect(&NetWorkAssist::instance(), &NetWorkAssist::general_v1_server_time, this,
            [this](QNetworkReply::NetworkError error, const ServerTime& time) {
              if (error == QNetworkReply::NoError) OnGetTimeFromServer(time);
            });
  }
  serverClock_.restart();
  serverClockStarted_ = true;
}

void AntiAddiction::onCycle() {
  if (serverClockStarted_ && serverClock_.elapsed() > options_.serverTimeAge) GetTimeFromServer();
  if (state_ == State::NotRunning) return;
  checkPlayTime();
  beginCycle();
}

bool AntiAddiction::serverNow(int64_t& epochMilliseconds) const {
  const ServerTime time = QZksdkData::instance().getServerTime();
  if (!serverClockStarted_ || time.serverTime <= 0) return false;
  epochMilliseconds = int64_t{time.serverTime} * 1000 + serverClock_.milliseconds();
  return true;
}

void AntiAddiction::checkPlayTime() {
  int64_t now = 0;
  if (!serverNow(now)) {
    // Judging a minor by a clock that was never set would be judging by 1970.
    LOG_WARN("no server time to check the play time by");
    GetTimeFromServer();
    return;
  }
  const AppConfig config = QZksdkData::instance().getAppConfig();
  const PlayWindow window{config.minorPeriodStart, config.minorPeriodEnd};
  if (window.contains(now)) return;
  LOG_INFO("Not play time now!");
  ShowAntiAddictionNotification();
}

void AntiAddiction::ShowAntiAddictionNotification() {
  if (!canShow_.exchange(false)) return;
  if (!QZksdkData::instance().getAppConfig().needAntiAddictionAlert) {
    LOG_INFO("needAntiAddictionAlert false");
    OnKickout();
    return;
  }
  showAntiAddictionNotice([this, session = session_] {
    if (session == session_) return OnKickout();
    // The player it was about has gone already; the next one may be told again.
    canShow_ = true;
  });
  SdkEventLog::instance().logEvent("zk_ui_antiAddiction_exposure",
                                   {{"page", "antiAddiction"}, {"data_source", "ui"}});
}

void AntiAddiction::OnKickout() {
  state_ = State::NotRunning;
  cycle_.stop();
  canShow_ = true;
  emit antiAddictionLogout();
}

void AntiAddiction::GetTimeFromServer() {
  LOG_INFO("Get server time!");
  NetWorkAssist::instance().requestGet(api::kServerTime, {});
}

void AntiAddiction::OnGetTimeFromServer(const ServerTime& time) {
  // Only a reply that said what time it is sets the clock.
  if (!time.isValid()) return;
  QZksdkData::instance().setServerTime(time);
  serverClock_.restart();
  serverClockStarted_ = true;
}

void AntiAddiction::reportOnlineState(bool playing) {
  const QZksdkData& data = QZksdkData::instance();
  NetWorkAssist::instance().postJson(
      api::kOnlineLogout, QJsonObject{{"appCode", QString::fromStdString(data.appCode())},
                                      {"token", QString::fromStdString(data.getToken())},
                                      {"type", playing ? kPlaying : kNotPlaying}});
}

}  // namespace gsk::zksdk
