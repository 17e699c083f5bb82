#include <gmock/gmock.h>

#include "launcher/wicket/state/open_requests.h"
#include "launcher/wicket/state/stored_results.h"
#include "tests/launcher/wicket/state/book_messages.h"

// The two books together, as the game's end keeps them: what the game hears of each request
// through launchers that die.
namespace gsk::wicket {
namespace {

using namespace ::testing;
using namespace books;
using launcher::kResultCancelled;

struct Step {
  enum class Kind { Sent, Result, BroughtForward, Replayed } kind;
  ipc::LinkMessage message;
  Launcher launcher = 0;
  std::vector<int> holds = {};
};

Step sent(ipc::LinkMessage request, Launcher to) {
  return {Step::Kind::Sent, std::move(request), to};
}
Step from(Launcher launcher, ipc::LinkMessage result) {
  return {Step::Kind::Result, std::move(result), launcher};
}
Step broughtForward(ipc::LinkMessage request, Launcher from) {
  return {Step::Kind::BroughtForward, std::move(request), from};
}
Step replayedBy(Launcher by, std::vector<int> holds = {}) {
  return {Step::Kind::Replayed, {}, by, std::move(holds)};
}

class Books {
 public:
  void take(const Step& step) {
    switch (step.kind) {
      case Step::Kind::Sent:
        results_.asked(step.message);
        requests_.handed(step.message, step.launcher);
        results_.handed(step.message, step.launcher);
        break;
      case Step::Kind::Result:
        if (!results_.admits(step.message, step.launcher)) return;
        requests_.answered(step.message, step.launcher);
        heard_.push_back(heard(step.message));
        break;
      case Step::Kind::BroughtForward:
        if (auto request =
                requests_.broughtForward(broughtForwardNote(step.message), step.launcher)) {
          results_.withdrawn(*request, step.launcher);
        }
        break;
      case Step::Kind::Replayed:
        deliver(requests_.replayed(step.launcher, step.holds));
        break;
    }
  }

  /** What the game heard, once every request left has ended. */
  std::vector<std::string> end() {
    deliver(requests_.endAll());
    return heard_;
  }

 private:
  void deliver(const std::vector<OpenRequests::Ended>& ended) {
    for (const auto& [reply, handedTo] : ended) {
      if (results_.admits(reply.message, handedTo)) heard_.push_back(heard(reply.message));
    }
  }

  OpenRequests requests_;
  StoredResults results_;
  std::vector<std::string> heard_;
};

TEST(RequestBooks, EachRequestIsHeardOnceThroughLaunchersThatDie) {
  const struct {
    const char* label;
    std::vector<Step> steps;
    std::vector<std::string> heard;
  } rows[] = {
      {"a paid order, replayed by two heirs that die before forgetting it",
       {sent(pay("A"), 1), from(1, payResult("A")), from(2, replayed(payResult("A"))),
        replayedBy(2), from(3, replayed(payResult("A"))), replayedBy(3)},
       {"521 0 A"}},
      {"an order left open, which the heirs replay as cancelled",
       {sent(pay("A"), 1), from(2, replayed(payResult("A", kResultCancelled))), replayedBy(2),
        from(3, replayed(payResult("A", kResultCancelled))), replayedBy(3)},
       {"521 -2 A"}},
      {"a request the heir does not open again gets its failure, the one it does its result",
       {sent(pay("A"), 1), sent(login(), 1), sent(timeIsUpNotice(), 1), replayedBy(2, {518}),
        from(2, result(PB_MSG_PLATFORM_EXE_LOGIN_RESULT))},
       {"521 -1 A", "533", "519 0"}},
      {"a result still on its way from a dead launcher after the failure",
       {sent(pay("A"), 1), replayedBy(2), from(1, payResult("A")),
        from(3, replayed(payResult("A")))},
       {"521 -1 A"}},
      {"an order asked again of the heir gets its own result, not the replayed one",
       {sent(pay("A"), 1), from(2, replayed(payResult("A", kResultCancelled))), sent(pay("A"), 2),
        from(2, replayed(payResult("A", kResultCancelled))), replayedBy(2),
        from(2, payResult("A"))},
       {"521 -2 A", "521 0 A"}},
      {"a payment sent again to its open window, brought forward before the result",
       {sent(pay("A"), 1), sent(pay("A"), 1), broughtForward(pay("A"), 1), from(1, payResult("A")),
        from(2, replayed(payResult("A"))), replayedBy(2)},
       {"521 0 A"}},
      {"a payment sent again to its open window, brought forward after the result",
       {sent(pay("A"), 1), sent(pay("A"), 1), from(1, payResult("A")), broughtForward(pay("A"), 1),
        from(2, replayed(payResult("A"))), replayedBy(2)},
       {"521 0 A"}},
      {"a notice sent again to its open window",
       {sent(timeIsUpNotice(), 1), sent(timeIsUpNotice(), 1), broughtForward(timeIsUpNotice(), 1),
        from(2, replayed(notice(PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS))),
        from(3, replayed(notice(PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS))), replayedBy(3)},
       {"533"}},
      {"a login sent again to the window that the heir opened again",
       {sent(login(), 1), replayedBy(2, {518}), sent(login(), 2), broughtForward(login(), 2),
        from(2, result(PB_MSG_PLATFORM_EXE_LOGIN_RESULT)), replayedBy(2)},
       {"519 0"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    Books books;
    eachStep(row.steps, [&](const Step& step) { books.take(step); });
    EXPECT_THAT(books.end(), ElementsAreArray(row.heard));
  }
}

}  // namespace
}  // namespace gsk::wicket
