#include "launcher/wicket/state/stored_results.h"

#include <gmock/gmock.h>

#include "tests/launcher/wicket/state/book_messages.h"

namespace gsk::wicket {
namespace {

using namespace ::testing;
using namespace books;
using launcher::kResultCancelled;
using launcher::kResultClosed;
using launcher::kResultShowMouse;

/** One event of the game's end, and whether the result it brings reaches the game. */
struct Step {
  enum class Kind { Asked, Sent, Handed, Withdrawn, Admits } kind;
  ipc::LinkMessage message;
  Launcher launcher = 0;
  bool admitted = false;
};

Step asked(ipc::LinkMessage request) {
  return {Step::Kind::Asked, std::move(request)};
}
/** Asked, and handed to the launcher. */
Step sent(ipc::LinkMessage request, Launcher to) {
  return {Step::Kind::Sent, std::move(request), to};
}
Step handed(ipc::LinkMessage request, Launcher to) {
  return {Step::Kind::Handed, std::move(request), to};
}
Step withdrawn(ipc::LinkMessage request, Launcher by) {
  return {Step::Kind::Withdrawn, std::move(request), by};
}
Step admits(ipc::LinkMessage result, Launcher from, bool admitted) {
  return {Step::Kind::Admits, std::move(result), from, admitted};
}

struct Row {
  const char* label;
  std::vector<Step> steps;
};

void run(const Row& row) {
  SCOPED_TRACE(row.label);
  StoredResults results;
  eachStep(row.steps, [&](const Step& step) {
    switch (step.kind) {
      case Step::Kind::Asked:
        results.asked(step.message);
        break;
      case Step::Kind::Sent:
        results.asked(step.message);
        results.handed(step.message, step.launcher);
        break;
      case Step::Kind::Handed:
        results.handed(step.message, step.launcher);
        break;
      case Step::Kind::Withdrawn:
        results.withdrawn(step.message, step.launcher);
        break;
      case Step::Kind::Admits:
        EXPECT_EQ(results.admits(step.message, step.launcher), step.admitted);
        break;
    }
  });
}

TEST(StoredResults, HandsOverEachResultOnceAndDropsItsCopies) {
  const Row rows[] = {
      {
          "a replayed copy, or a second live one, of a result handed over is dropped",
          {sent(pay("A"), 1), admits(payResult("A"), 1, true),
           admits(replayed(payResult("A")), 2, false), admits(replayed(payResult("A")), 3, false),
           admits(payResult("A"), 1, false)},
      },
      {"a failure after the result is dropped as a copy",
       {sent(pay("A"), 1), admits(payResult("A"), 1, true),
        admits(payResult("A", kResultClosed), 1, false)}},
      {"a replayed result answers a request that an earlier launcher was handed",
       {sent(pay("A"), 1), admits(replayed(payResult("A", kResultCancelled)), 2, true),
        admits(replayed(payResult("A", kResultCancelled)), 3, false)}},
      {"a request asked again gets its own result, not a stale replayed one",
       {sent(pay("A"), 1), admits(payResult("A"), 1, true), sent(pay("A"), 2),
        admits(replayed(payResult("A")), 2, false), admits(payResult("A"), 2, true),
        admits(replayed(payResult("A")), 3, false)}},
      {"a request still waiting here, or handed to the replaying launcher, gets its own result",
       {asked(pay("A")), admits(replayed(payResult("A")), 2, false), handed(pay("A"), 2),
        admits(replayed(payResult("A")), 2, false), admits(payResult("A"), 2, true)}},
      {"orders are apart",
       {sent(pay("A"), 1), sent(pay("B"), 1), admits(payResult("B"), 1, true),
        admits(payResult("A"), 1, true), admits(replayed(payResult("A")), 2, false),
        admits(replayed(payResult("B")), 2, false), admits(payResult("C"), 1, true)}},
      {"a result that more requests wait for passes for each",
       {sent(pay("A"), 1), sent(pay("A"), 1), admits(payResult("A"), 1, true),
        admits(replayed(payResult("A")), 2, true), admits(replayed(payResult("A")), 3, false)}},
      {"a live result answers its own launcher's request, else the oldest",
       {sent(pay("A"), 1), sent(pay("A"), 2), admits(payResult("A"), 2, true),
        admits(replayed(payResult("A")), 2, true), admits(replayed(payResult("A")), 3, false),
        sent(pay("A"), 3), sent(pay("A"), 4), admits(payResult("A"), 5, true),
        admits(replayed(payResult("A")), 4, false), admits(replayed(payResult("A")), 5, true)}},
      {"the overtime and user information notices close once",
       {sent(timeIsUpNotice(), 1), sent(userInfoNotice(), 1),
        admits(notice(PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS), 1, true),
        admits(replayed(notice(PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS)), 2, false),
        admits(replayed(notice(PB_MSG_PLATFORM_EXE_USERINFO_CLOSE_TIPS)), 2, true),
        admits(notice(PB_MSG_PLATFORM_EXE_USERINFO_CLOSE_TIPS), 1, false),
        sent(timeIsUpNotice(), 2),
        admits(notice(PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS), 2, true)}},
      {"a show-mouse notice always passes and counts for nothing",
       {admits(payResult("A", kResultShowMouse), 1, true), sent(pay("A"), 1),
        admits(payResult("A", kResultShowMouse), 1, true), admits(payResult("A"), 1, true),
        admits(payResult("A", kResultShowMouse), 1, true),
        admits(replayed(payResult("A")), 2, false)}},
      {"results that are not stored pass, each time",
       {sent(login(), 1), sent(playTimeNotice(), 1),
        admits(result(PB_MSG_PLATFORM_EXE_LOGIN_RESULT), 1, true),
        admits(replayed(result(PB_MSG_PLATFORM_EXE_LOGIN_RESULT)), 2, true),
        admits(notice(PB_MSG_PLATFORM_EXE_ANTI_CLOSE_TIPS), 1, true),
        admits(notice(PB_MSG_PLATFORM_EXE_ANTI_CLOSE_TIPS), 1, true),
        admits(result(PB_MSG_PLATFORM_EXE_INIT), 1, true)}},
  };
  for (const Row& row : rows) run(row);
}

// A request sent again while its window is open gets no result: a result that it still awaited
// would let the heir's replayed copy of the first one's result through.
TEST(StoredResults, WithdrawnRequestAwaitsNoResult) {
  const Row rows[] = {
      {"withdrawn before the result",
       {sent(pay("A"), 1), sent(pay("A"), 1), withdrawn(pay("A"), 1),
        admits(payResult("A"), 1, true), admits(replayed(payResult("A")), 2, false)}},
      {"withdrawn after the result, which counted for it",
       {sent(pay("A"), 1), sent(pay("A"), 1), admits(payResult("A"), 1, true),
        withdrawn(pay("A"), 1), admits(replayed(payResult("A")), 2, false)}},
      {"a notice withdrawn",
       {sent(timeIsUpNotice(), 1), sent(timeIsUpNotice(), 1), withdrawn(timeIsUpNotice(), 1),
        admits(replayed(notice(PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS)), 2, true),
        admits(replayed(notice(PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS)), 3, false)}},
      {"only the request that the withdrawing launcher was handed",
       {sent(pay("A"), 1), admits(payResult("A"), 1, true), sent(pay("A"), 1),
        withdrawn(pay("A"), 2), admits(replayed(payResult("A")), 2, true)}},
      {"only a request of its order",
       {sent(pay("A"), 1), admits(payResult("A"), 1, true), sent(pay("A"), 1),
        withdrawn(pay("B"), 1), admits(replayed(payResult("A")), 2, true)}},
      {"nothing of a request that still waits to be handed",
       {sent(pay("A"), 1), admits(payResult("A"), 1, true), asked(pay("A")), withdrawn(pay("A"), 1),
        handed(pay("A"), 1), admits(payResult("A"), 1, true)}},
  };
  for (const Row& row : rows) run(row);
}

}  // namespace
}  // namespace gsk::wicket
