#include "launcher/wicket/state/launcher_life.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace gsk::wicket {
namespace {

using namespace std::chrono_literals;
using namespace ::testing;
using enum PBMessage::MsgID;
using Life = LauncherLife;
using Clock = Life::Clock;

const Clock::time_point t0{};
constexpr auto kBound = 15s;

std::string stageName(const Life::Stage& stage) {
  static const char* const names[] = {"Linking", "Unlinked", "Idle",         "Starting", "Greeting",
                                      "Serving", "Ending",   "AwaitingHeir", "GivenUp"};
  return names[stage.index()];
}

ipc::LinkMessage request(PBMessage::MsgID id, std::string text = "{}") {
  return {id, std::move(text)};
}
ipc::LinkMessage pay(const std::string& order) {
  return request(PB_MSG_PLATFORM_SDK_OPEN_PAY, R"({"outTradeNo":")" + order + R"("})");
}
launcher::BroughtForwardNote noteFor(const ipc::LinkMessage& request) {
  return {static_cast<int>(request.id), launcher::RequestDigest(request.text)};
}

/** What one event must give: the stage it leaves, and what the link is to do. */
struct Out {
  std::string stage;
  /** The ids of the failures handed to the game. */
  std::vector<int> fails = {};
  std::optional<os::ProcessId> end = {};
  bool accepted = true;
  /** For Next: the id of the message to send. */
  std::optional<int> sends = {};
  bool keepHeir = false;
};

struct Step {
  Life::Event event;
  Out out;
};
/** Asks, as the node watch does before a restart, whether a heir is wanted. */
struct AskHeir {
  os::ProcessId dead;
  bool wanted;
};
using Line = std::variant<Step, AskHeir>;

struct Row {
  const char* label;
  std::vector<Line> lines;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.label;
}

Life::Ended died(os::ProcessId process, bool heirMayCome = false,
                 ipc::LauncherExit exit = ipc::LauncherExit::Failed) {
  return {process, exit, heirMayCome};
}

/** The first launcher up and greeted, owing nothing: it has served. */
std::vector<Line> served(os::ProcessId process = 100) {
  return {Step{Life::Linked{}, {"Starting"}}, Step{Life::Started{process, t0}, {"Greeting"}},
          Step{Life::Greeted{process, 1}, {"Serving"}},
          Step{Life::Next{}, {.stage = "Serving", .sends = PB_MSG_PLATFORM_SDK_INIT}},
          Step{Life::Sent{request(PB_MSG_PLATFORM_SDK_INIT), 1, true, true}, {"Serving"}}};
}

std::vector<Line> operator+(std::vector<Line> a, const std::vector<Line>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/** A request sent to the launcher that serves, which takes it. */
std::vector<Line> handed(const ipc::LinkMessage& message, Life::Launcher to) {
  return {Step{Life::Requested{message}, {"Serving"}},
          Step{Life::Next{}, {.stage = "Serving", .sends = static_cast<int>(message.id)}},
          Step{Life::Sent{message, to, true, false}, {"Serving"}}};
}

/** The present launcher `dead` dies owing the agreement, and the watch starts `heir`, which
 *  greets, takes its init and opens the agreement again. */
std::vector<Line> diesAndIsRestarted(os::ProcessId dead, os::ProcessId heir, Life::Launcher as) {
  return {
      AskHeir{dead, true},
      Step{died(dead, true), {"AwaitingHeir"}},
      Step{Life::Restarted{dead, heir, t0}, {.stage = "Greeting", .keepHeir = true}},
      Step{Life::Greeted{heir, as}, {"Serving"}},
      Step{Life::Next{}, {.stage = "Serving", .sends = PB_MSG_PLATFORM_SDK_INIT}},
      Step{Life::Sent{request(PB_MSG_PLATFORM_SDK_INIT), as, true, true}, {"Serving"}},
      Step{Life::Replayed{ipc::NodeType::Sdk, {1, {PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT}}, heir},
           {"Serving"}},
      Step{Life::Replayed{
               ipc::NodeType::AntiAddiction, {1, {PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT}}, heir},
           {"Serving"}},
      Step{Life::Replayed{ipc::NodeType::UserInfo, {1, {PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT}}, heir},
           {"Serving"}}};
}

std::vector<Line> sixInARowAfterAGreeting() {
  const ipc::LinkMessage agreement = request(PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT);
  std::vector<Line> lines = served() + handed(agreement, 1);
  for (os::ProcessId dead = 100; dead < 105; ++dead) {
    lines = lines + diesAndIsRestarted(dead, dead + 1, static_cast<Life::Launcher>(dead - 98));
  }
  // The sixth window to open: its end gives up, and the watch starts no seventh.
  return lines + std::vector<Line>{
                     AskHeir{105, false},
                     Step{died(105, true), {"GivenUp", {PB_MSG_PLATFORM_EXE_AGREEMENT_RESULT}}},
                     Step{Life::Restarted{105, 106, t0}, {.stage = "GivenUp", .end = 106}},
                     Step{Life::Requested{agreement}, {.stage = "Starting", .accepted = false}},
                 };
}

const ipc::LinkMessage kLogin = request(PB_MSG_PLATFORM_SDK_OPEN_LOGIN);

const Row kRows[] = {
    {"SixInARowAfterAGreeting", sixInARowAfterAGreeting()},
    {"LauncherEndedForNotGreetingEndsBetweenTwoLooksAndIsNotStartedAgain",
     {Step{Life::Linked{}, {"Starting"}}, Step{Life::Started{100, t0}, {"Greeting"}},
      Step{Life::Requested{kLogin}, {"Greeting"}},
      Step{Life::Tick{t0 + kBound - 1ms}, {"Greeting"}},
      Step{Life::Tick{t0 + kBound}, {.stage = "Ending", .end = 100}},
      // Still ending at the next look; then its end, as one that the kill ended, counts as all.
      Step{Life::Tick{t0 + kBound + 300ms}, {"Ending"}},
      Step{died(100, false, ipc::LauncherExit::Failed),
           {"GivenUp", {PB_MSG_PLATFORM_EXE_LOGIN_RESULT}}},
      Step{Life::Requested{kLogin}, {.stage = "Starting", .accepted = false}},
      Step{Life::Started{101, t0 + 20s}, {"Greeting"}},
      Step{Life::Requested{kLogin}, {.stage = "Greeting", .accepted = false}},
      Step{died(101), {"GivenUp"}}}},
    {"BroughtForwardBeforeTheSendReturnedAndThenDeadGetsNoAnswer",
     served() + handed(pay("T"), 1) +
         std::vector<Line>{
             Step{Life::Requested{pay("U")}, {"Serving"}},
             Step{Life::Next{}, {.stage = "Serving", .sends = PB_MSG_PLATFORM_SDK_OPEN_PAY}},
             Step{Life::BroughtForward{noteFor(pay("U")), 100}, {"Serving"}},
             // The launcher died before the send returned: it read the request all the same.
             Step{Life::Sent{pay("U"), 1, false, false}, {"Ending"}},
             Step{died(100, true), {"AwaitingHeir"}},
             Step{Life::Restarted{100, 101, t0}, {.stage = "Greeting", .keepHeir = true}},
             Step{Life::Greeted{101, 2}, {"Serving"}},
             Step{Life::Next{}, {.stage = "Serving", .sends = PB_MSG_PLATFORM_SDK_INIT}},
             // Nothing is given back for the heir to serve as new.
             Step{Life::Next{}, {"Serving"}},
         }},
    {"SendThatFindsTheLauncherGoneWaitsForTheNext",
     served() +
         std::vector<Line>{
             Step{Life::Requested{pay("U")}, {"Serving"}},
             Step{Life::Next{}, {.stage = "Serving", .sends = PB_MSG_PLATFORM_SDK_OPEN_PAY}},
             Step{Life::Sent{pay("U"), 1, false, false}, {"Ending"}},
             Step{Life::Next{}, {"Ending"}},
             Step{died(100, false), {"Starting"}},
             Step{Life::Started{101, t0}, {"Greeting"}},
             Step{Life::Greeted{101, 2}, {"Serving"}},
             Step{Life::Next{}, {.stage = "Serving", .sends = PB_MSG_PLATFORM_SDK_INIT}},
             Step{Life::Next{}, {.stage = "Serving", .sends = PB_MSG_PLATFORM_SDK_OPEN_PAY}},
         }},
    {"ReplayWhoseWindowIsOpenForANewerRequestEndsTheOlderOnce",
     served() + handed(kLogin, 1) +
         std::vector<Line>{
             Step{died(100, true), {"AwaitingHeir"}},
             Step{Life::Requested{kLogin}, {"AwaitingHeir"}},
             Step{Life::Restarted{100, 101, t0}, {.stage = "Greeting", .keepHeir = true}},
             Step{Life::Greeted{101, 2}, {"Serving"}},
             Step{Life::Next{}, {.stage = "Serving", .sends = PB_MSG_PLATFORM_SDK_INIT}},
             Step{Life::Sent{request(PB_MSG_PLATFORM_SDK_INIT), 2, true, true}, {"Serving"}},
             Step{Life::Next{}, {.stage = "Serving", .sends = PB_MSG_PLATFORM_SDK_OPEN_LOGIN}},
             Step{Life::Sent{kLogin, 2, true, false}, {"Serving"}},
             Step{Life::Replayed{ipc::NodeType::Sdk, {1, {}}, 101}, {"Serving"}},
             Step{Life::Replayed{ipc::NodeType::AntiAddiction, {1, {}}, 101}, {"Serving"}},
             Step{Life::Replayed{ipc::NodeType::UserInfo, {1, {}}, 101},
                  {"Serving", {PB_MSG_PLATFORM_EXE_LOGIN_RESULT}}},
             Step{Life::Answered{request(PB_MSG_PLATFORM_EXE_LOGIN_RESULT, R"({"code":0})"), 101},
                  {"Serving"}},
             // No late failure for either when the heir goes.
             Step{died(101), {.stage = "Idle"}},
         }},
    {"GreetingThatComesBeforeItsStartIsTold",
     {Step{Life::Linked{}, {"Starting"}}, Step{Life::Greeted{100, 1}, {"Starting"}},
      Step{Life::Started{100, t0}, {"Serving"}},
      Step{Life::Next{}, {.stage = "Serving", .sends = PB_MSG_PLATFORM_SDK_INIT}}}},
    {"DisplayThatDidNotAnswerCountsAsAll",
     {Step{Life::Linked{}, {"Starting"}}, Step{Life::Started{100, t0}, {"Greeting"}},
      Step{Life::Requested{kLogin}, {"Greeting"}},
      Step{died(100, false, ipc::LauncherExit::DisplayUnanswered),
           {"GivenUp", {PB_MSG_PLATFORM_EXE_LOGIN_RESULT}}},
      Step{Life::Requested{kLogin}, {.stage = "Starting", .accepted = false}},
      Step{Life::StartFailed{}, {"GivenUp"}}}},
    {"RefusedThreadCountsOnce",
     {Step{Life::Linked{}, {"Starting"}}, Step{Life::Started{100, t0}, {"Greeting"}},
      Step{Life::Requested{kLogin}, {"Greeting"}},
      Step{died(100, false, ipc::LauncherExit::ThreadRefused), {"Starting"}},
      Step{Life::StartFailed{}, {"Starting"}}, Step{Life::StartFailed{}, {"Starting"}},
      Step{Life::StartFailed{}, {"Starting"}}, Step{Life::StartFailed{}, {"Starting"}},
      Step{Life::StartFailed{}, {"GivenUp", {PB_MSG_PLATFORM_EXE_LOGIN_RESULT}}}}},
    {"QuitLeavesNothingToStartUntilTheNextRequest",
     served() + handed(kLogin, 1) +
         std::vector<Line>{
             Step{Life::Requested{request(PB_MSG_PLATFORM_SDK_QUIT, "")}, {"Serving"}},
             Step{Life::Next{}, {.stage = "Ending", .sends = PB_MSG_PLATFORM_SDK_QUIT}},
             Step{Life::Sent{request(PB_MSG_PLATFORM_SDK_QUIT, ""), 1, true, false}, {"Ending"}},
             AskHeir{100, false},
             Step{died(100), {"Idle"}},
             Step{Life::Requested{pay("T")}, {"Starting"}},
         }},
    {"UnlinkedFailsWhatWaitsAndRefusesTheRest",
     {Step{Life::Requested{kLogin}, {"Linking"}},
      Step{Life::LinkFailed{}, {"Unlinked", {PB_MSG_PLATFORM_EXE_LOGIN_RESULT}}},
      Step{Life::Requested{kLogin}, {.stage = "Unlinked", .accepted = false}}}},
};

class LauncherLifeTest : public TestWithParam<Row> {};

TEST_P(LauncherLifeTest, DecidesAsTheRowSays) {
  Life life("{}", kBound);
  int number = 0;
  for (const Line& line : GetParam().lines) {
    SCOPED_TRACE("line " + std::to_string(++number));
    if (const auto* ask = std::get_if<AskHeir>(&line)) {
      EXPECT_EQ(life.wantsHeir(ask->dead), ask->wanted);
      continue;
    }
    const Step& step = std::get<Step>(line);
    const Life::Decisions decisions = life.on(step.event);
    EXPECT_EQ(stageName(life.stage()), step.out.stage);
    std::vector<int> fails;
    for (const Reply& reply : decisions.fail) fails.push_back(reply.message.id);
    EXPECT_THAT(fails, ElementsAreArray(step.out.fails));
    EXPECT_EQ(decisions.end, step.out.end);
    EXPECT_EQ(decisions.accepted, step.out.accepted);
    EXPECT_EQ(decisions.keepHeir, step.out.keepHeir);
    EXPECT_EQ(
        decisions.send ? std::optional(static_cast<int>(decisions.send->message.id)) : std::nullopt,
        step.out.sends);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, LauncherLifeTest, ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.label); });

// Counted from the launcher that took the request on: the first and five more, whatever the
// watch's own count of restarts.
TEST(LauncherLifeCountTest, SixWindowsOpenForOneRequestAndTheFailureComesOnce) {
  Life life("{}", kBound);
  const ipc::LinkMessage agreement = request(PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT);
  life.on(Life::Linked{});
  life.on(Life::Started{100, t0});
  life.on(Life::Greeted{100, 1});
  life.on(Life::Next{});
  life.on(Life::Requested{agreement});
  const Life::Outgoing out = *life.on(Life::Next{}).send;
  life.on(Life::Sent{out.message, out.to, true, false});
  int windows = 1;
  std::vector<Reply> failures;
  os::ProcessId present = 100;
  // The watch has given up on this chain: each end is met by a start of the link's own.
  for (int round = 0; round < 20 && failures.empty(); ++round) {
    auto decisions = life.on(died(present, false));
    failures = decisions.fail;
    if (!std::holds_alternative<Life::Starting>(life.stage())) break;
    life.on(Life::Started{++present, t0});
    ++windows;
    life.on(Life::Greeted{present, 1});
  }
  EXPECT_EQ(windows, 6);
  ASSERT_THAT(failures, SizeIs(1));
  EXPECT_EQ(failures[0].message.id, PB_MSG_PLATFORM_EXE_AGREEMENT_RESULT);
  EXPECT_EQ(life.unserved(), Life::kMostUnserved);
}

}  // namespace
}  // namespace gsk::wicket
