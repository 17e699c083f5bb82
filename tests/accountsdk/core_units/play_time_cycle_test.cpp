#include <gtest/gtest.h>

#include <QCoreApplication>

#include "accountsdk/core/manage/anti_addiction.h"
#include "accountsdk/core/manage/zksdk_data.h"
#include "accountsdk/core/net/reply_records.h"
#include "common/base/clock.h"
#include "sandbox/stage/wait.h"

namespace gsk::zksdk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using sandbox::await;

constexpr std::chrono::milliseconds kCycle = 1s;

/** Noon of today in UTC+8, outside the play window of 20 to 21. */
int chinaNoon() {
  constexpr int64_t kDay = 24 * 3600;
  const int64_t now = epochMilliseconds() / 1000;
  return static_cast<int>(now - (now + 8 * 3600) % kDay + 12 * 3600);
}

/** A minor logged in at noon, for whom a check with a short cycle ends in a logout, so the logout
 *  tells when the check came. */
class PlayTimeCycleTest : public ::testing::Test {
 protected:
  PlayTimeCycleTest() {
    sandbox::whileWaiting([] { QCoreApplication::processEvents(); });
    QZksdkData& data = QZksdkData::instance();
    data.setLoginStatus(LoginStatus::LoggedIn);
    AppConfig quiet;
    quiet.needAntiAddictionAlert = false;  // the check logs out at once, without a notice
    data.setAppConfig(quiet);
    ServerTime noon;
    noon.status = BasicStatus::kSuccess;
    noon.serverTime = chinaNoon();
    data.setServerTime(noon);
    checks_.initServerTime();
    QObject::connect(&checks_, &AntiAddiction::antiAddictionLogout,
                     [this] { checkedAt_ = Clock::now(); });
  }

  struct Times {
    Clock::duration sinceStart;
    Clock::duration sinceResume;
  };

  /** Starts, stays paused for at least `pause`, resumes and waits for the check. */
  Times checkAfterPause(std::chrono::milliseconds pause) {
    checkedAt_.reset();
    const Clock::time_point started = Clock::now();
    checks_.Start();
    await("the pause to pass", [&] { return Clock::now() - started >= pause; });
    const Clock::time_point resumed = Clock::now();
    checks_.Resume();
    await("the check", [&] { return checkedAt_.has_value(); });
    return {*checkedAt_ - started, *checkedAt_ - resumed};
  }

 private:
  int argc_ = 0;
  QCoreApplication application_{argc_, nullptr};
  AntiAddiction checks_{{.cycle = kCycle}};
  std::optional<Clock::time_point> checkedAt_;
};

TEST_F(PlayTimeCycleTest, TheCycleRunsOnThroughAPauseSoTheCheckAfterAResumeIsNeverAWholeCycleAway) {
  struct Case {
    const char* name;
    std::chrono::milliseconds pause;
    Clock::duration latestAfterResume;
  };
  const Case cases[] = {
      // The check ends the cycle that began at the start.
      {"pause shorter than a cycle", kCycle / 2, kCycle * 3 / 4},
      {"pause longer than a cycle", kCycle * 3 / 2, kCycle / 4},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const Times times = checkAfterPause(each.pause);
    EXPECT_GE(times.sinceStart, kCycle) << "no cycle is cut short";
    EXPECT_LT(times.sinceResume, each.latestAfterResume);
  }
}

}  // namespace
}  // namespace gsk::zksdk
