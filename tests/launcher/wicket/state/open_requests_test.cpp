#include "launcher/wicket/state/open_requests.h"

#include <gmock/gmock.h>

#include "tests/launcher/wicket/state/book_messages.h"

namespace gsk::wicket {
namespace {

using namespace ::testing;
using namespace books;
using launcher::kResultShowMouse;

/** One event of a launcher's link, and what the book makes of it. */
struct Step {
  enum class Kind { Handed, Answered, Replayed, BroughtForward } kind;
  ipc::LinkMessage message;
  Launcher launcher = 0;
  std::vector<int> holds = {};
  /** Answered, BroughtForward: whether a request ends. */
  bool ends = false;
  /** Replayed: the failures given, as heard. */
  std::vector<std::string> failures = {};
};

Step handed(ipc::LinkMessage request, Launcher to) {
  return {Step::Kind::Handed, std::move(request), to};
}
Step answered(ipc::LinkMessage result, Launcher from, bool ends) {
  return {Step::Kind::Answered, std::move(result), from, {}, ends};
}
Step replayedBy(Launcher by, std::vector<int> holds, std::vector<std::string> failures) {
  return {Step::Kind::Replayed, {}, by, std::move(holds), false, std::move(failures)};
}
Step broughtForward(ipc::LinkMessage request, Launcher from, bool ends) {
  return {Step::Kind::BroughtForward, std::move(request), from, {}, ends};
}

struct Row {
  const char* label;
  std::vector<Step> steps;
  /** The failures that the end of them all gives, in the order the requests were handed. */
  std::vector<std::string> left;
};

void run(const Row& row) {
  SCOPED_TRACE(row.label);
  OpenRequests book;
  eachStep(row.steps, [&](const Step& step) {
    switch (step.kind) {
      case Step::Kind::Handed:
        book.handed(step.message, step.launcher);
        break;
      case Step::Kind::Answered:
        EXPECT_EQ(book.answered(step.message, step.launcher), step.ends);
        break;
      case Step::Kind::Replayed:
        EXPECT_THAT(heard(book.replayed(step.launcher, step.holds)),
                    ElementsAreArray(step.failures));
        break;
      case Step::Kind::BroughtForward: {
        const auto request = book.broughtForward(broughtForwardNote(step.message), step.launcher);
        EXPECT_EQ(request.has_value(), step.ends);
        if (request) {
          EXPECT_EQ(std::pair(request->id, request->text),
                    std::pair(step.message.id, step.message.text));
        }
        break;
      }
    }
  });
  EXPECT_THAT(heard(book.endAll()), ElementsAreArray(row.left));
  EXPECT_TRUE(book.empty());
}

TEST(OpenRequests, KeepsEachRequestWithAnAnswerUntilItsResult) {
  const Row rows[] = {
      {"a request with no answer, or one a launcher leaves unanswered, is not kept",
       {handed(live(PB_MSG_PLATFORM_SDK_SET_WINDOWS_MODE, R"({"mode":1})"), 1),
        handed(live(PB_MSG_PLATFORM_SDK_CLOSE_DLG), 1),
        handed(live(PB_MSG_PLATFORM_SDK_OPEN_PAY, "A"), 1),
        handed(live(PB_MSG_PLATFORM_SDK_OPEN_LOGIN, "{"), 1), handed(closeAccount(), 1)},
       {"549 -1 @1"}},
      {"a result answers the request of its own launcher first",
       {handed(login(), 1), handed(login(), 2),
        answered(result(PB_MSG_PLATFORM_EXE_LOGIN_RESULT), 2, true)},
       {"519 -1 @1"}},
      {"a result of a launcher that was handed none answers the oldest",
       {handed(login(), 1), handed(login(), 2),
        answered(result(PB_MSG_PLATFORM_EXE_LOGIN_RESULT), 3, true)},
       {"519 -1 @2"}},
      {"a replayed result answers the oldest request of a launcher before its own",
       {handed(login(), 1), handed(login(), 2), handed(login(), 3),
        answered(replayed(result(PB_MSG_PLATFORM_EXE_LOGIN_RESULT)), 3, true)},
       {"519 -1 @2", "519 -1 @3"}},
      {"a replayed result answers no request of its own launcher or a later one",
       {handed(login(), 2), handed(login(), 3),
        answered(replayed(result(PB_MSG_PLATFORM_EXE_LOGIN_RESULT)), 2, false),
        answered(replayed(result(PB_MSG_PLATFORM_EXE_LOGIN_RESULT)), 1, false)},
       {"519 -1 @2", "519 -1 @3"}},
      {"a payment's result answers the request of its order",
       {handed(pay("A"), 1), handed(pay("B"), 1), answered(payResult("C"), 1, false),
        answered(payResult("B"), 1, true), answered(replayed(payResult("B")), 2, false)},
       {"521 -1 A @1"}},
      {"a show-mouse notice answers nothing",
       {handed(pay("A"), 1), handed(login(), 1),
        answered(payResult("A", kResultShowMouse), 1, false),
        answered(result(PB_MSG_PLATFORM_EXE_LOGIN_RESULT, kResultShowMouse), 1, false)},
       {"521 -1 A @1", "519 -1 @1"}},
      {"a cached login answers a login or a QR login, nothing else",
       {handed(agreement(), 1), handed(qrLogin(), 1), handed(login(), 1),
        answered(result(PB_MSG_PLATFORM_EXE_CACHE_LOGIN_RESULT), 1, true),
        answered(result(PB_MSG_PLATFORM_EXE_CACHE_LOGIN_RESULT), 1, true),
        answered(result(PB_MSG_PLATFORM_EXE_CACHE_LOGIN_RESULT), 1, false)},
       {"546 -1 @1"}},
      {"the game's own terms are answered under an id of their own",
       {handed(agreement(2), 1), handed(agreement(3), 1), handed(agreement(1), 1),
        answered(result(PB_MSG_PLATFORM_EXE_CPAGREEMENT_RESULT), 1, true),
        answered(result(PB_MSG_PLATFORM_EXE_CPAGREEMENT_RESULT), 1, true),
        answered(result(PB_MSG_PLATFORM_EXE_CPAGREEMENT_RESULT), 1, false)},
       {"546 -1 @1"}},
      {"the two play-time notices close as one window; the user information's is apart",
       {handed(playTimeNotice(), 1), handed(timeIsUpNotice(), 1), handed(userInfoNotice(), 1),
        answered(notice(PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS), 1, true),
        answered(notice(PB_MSG_PLATFORM_EXE_USERINFO_CLOSE_TIPS), 1, true),
        answered(notice(PB_MSG_PLATFORM_EXE_USERINFO_CLOSE_TIPS), 1, false)},
       {"533 @1"}},
      {"a result of another kind answers nothing",
       {answered(result(PB_MSG_PLATFORM_EXE_LOGIN_RESULT), 1, false), handed(login(), 1),
        answered(result(PB_MSG_PLATFORM_EXE_QR_LOGIN_RESULT), 1, false),
        answered(payResult("A"), 1, false), answered(result(PB_MSG_PLATFORM_EXE_INIT), 1, false)},
       {"519 -1 @1"}},
  };
  for (const Row& row : rows) run(row);
}

TEST(OpenRequests, ReplayEndsWhatEarlierLaunchersTookAndTheHeirDoesNotHold) {
  const Row rows[] = {
      {"each request it does not hold gets its failure, once",
       {handed(login(), 1), handed(pay("A"), 1), handed(agreement(2), 1),
        handed(timeIsUpNotice(), 1), replayedBy(2, {518}, {"521 -1 A @1", "547 -1 @1", "533 @1"}),
        replayedBy(2, {518}, {}), answered(replayed(payResult("A")), 2, false)},
       {"519 -1 @1"}},
      {"it holds the oldest of each id that it names, one a name",
       {handed(login(), 1), handed(login("2"), 2), handed(login("3"), 3),
        replayedBy(4, {518}, {"519 -1 @2", "519 -1 @3"})},
       {"519 -1 @1"}},
      {"an id named twice holds two",
       {handed(login(), 1), handed(login(), 2), handed(login(), 3),
        replayedBy(4, {518, 518}, {"519 -1 @3"})},
       {"519 -1 @1", "519 -1 @2"}},
      {"requests of the replaying launcher and of later ones stay",
       {handed(login(), 2), handed(pay("A"), 3), handed(agreement(), 1),
        replayedBy(2, {}, {"546 -1 @1"})},
       {"519 -1 @2", "521 -1 A @3"}},
      {"a hold of a request that is not open keeps nothing",
       {handed(login(), 1), replayedBy(2, {545, 521, 520}, {"519 -1 @1"})},
       {}},
      {"a later note of the same launcher ends what its earlier one held",
       {handed(login(), 1), handed(agreement(), 1), replayedBy(2, {518, 545}, {}),
        replayedBy(2, {545}, {"519 -1 @1"})},
       {"546 -1 @1"}},
  };
  for (const Row& row : rows) run(row);
}

// A launcher may bring a window forward before the send that handed it the request has returned;
// the book must not take another launcher's request for it meanwhile, so that the note can wait.
TEST(OpenRequests, BroughtForwardEndsOnlyARequestItsLauncherWasHanded) {
  const Row rows[] = {
      {"the request ends with no answer",
       {handed(pay("A"), 1), handed(login(), 1), broughtForward(pay("A"), 1, true),
        broughtForward(pay("A"), 1, false), answered(payResult("A"), 1, false)},
       {"519 -1 @1"}},
      {"the note names the request by its id and its text",
       {handed(pay("A"), 1), broughtForward(pay("B"), 1, false),
        broughtForward(pay("A", "12.00"), 1, false),
        broughtForward(live(PB_MSG_PLATFORM_SDK_OPEN_LOGIN, pay("A").text), 1, false)},
       {"521 -1 A @1"}},
      {"of two same requests one ends",
       {handed(login(), 1), handed(login(), 1), broughtForward(login(), 1, true)},
       {"519 -1 @1"}},
      {"a note before the request is handed ends nothing; after, it does",
       {broughtForward(pay("A"), 1, false), handed(pay("A"), 1), broughtForward(pay("A"), 1, true)},
       {}},
      {"a note of the heir leaves the same request that its predecessor took",
       {handed(login(), 1), broughtForward(login(), 2, false), replayedBy(2, {518}, {}),
        handed(login(), 2), broughtForward(login(), 2, true), broughtForward(login(), 2, false)},
       {"519 -1 @1"}},
  };
  for (const Row& row : rows) run(row);
}

// What a launcher that could not serve leaves the game: a failure that is never the player's own
// cancel, or the close of its notice.
TEST(UnservedReply, IsTheFailureOfTheRequestsWindow) {
  using ipc::NodeType;
  const std::string kFailure = R"({"code":-1,"data":{"message":"启动器无法启动","msgdetails":""}})";
  const struct {
    ipc::LinkMessage request;
    std::optional<std::tuple<NodeType, PBMessage::MsgID, std::string>> reply;
  } rows[] = {
      {login(), {{NodeType::Sdk, PB_MSG_PLATFORM_EXE_LOGIN_RESULT, kFailure}}},
      {qrLogin(), {{NodeType::Sdk, PB_MSG_PLATFORM_EXE_QR_LOGIN_RESULT, kFailure}}},
      {pay("T1"),
       {{NodeType::Sdk, PB_MSG_PLATFORM_EXE_PAY_RESULT,
         R"({"code":-1,"data":{"message":"启动器无法启动","msgdetails":""},"outTradeNo":"T1"})"}}},
      {agreement(0), {{NodeType::Sdk, PB_MSG_PLATFORM_EXE_AGREEMENT_RESULT, kFailure}}},
      {agreement(3), {{NodeType::Sdk, PB_MSG_PLATFORM_EXE_CPAGREEMENT_RESULT, kFailure}}},
      {closeAccount(), {{NodeType::Sdk, PB_MSG_PLATFORM_EXE_CLOSEACCOUNT_RESULT, kFailure}}},
      {playTimeNotice(), {{NodeType::AntiAddiction, PB_MSG_PLATFORM_EXE_ANTI_CLOSE_TIPS, ""}}},
      {timeIsUpNotice(),
       {{NodeType::AntiAddiction, PB_MSG_PLATFORM_EXE_ANTI_CLOSE_OVERTIME_TIPS, ""}}},
      {userInfoNotice(), {{NodeType::UserInfo, PB_MSG_PLATFORM_EXE_USERINFO_CLOSE_TIPS, ""}}},
      {live(PB_MSG_PLATFORM_SDK_OPEN_AGREEMENT, "type=2"), std::nullopt},
      {live(PB_MSG_PLATFORM_SDK_SET_WINDOWS_MODE, R"({"mode":1})"), std::nullopt},
      {live(PB_MSG_PLATFORM_SDK_LOGOUT), std::nullopt},
      {live(PB_MSG_PLATFORM_SDK_QUIT), std::nullopt},
  };
  for (const auto& [request, expected] : rows) {
    SCOPED_TRACE(static_cast<int>(request.id));
    const std::optional<Reply> reply = UnservedReply(request);
    ASSERT_EQ(reply.has_value(), expected.has_value());
    if (!reply) continue;
    const auto& [node, id, text] = *expected;
    EXPECT_EQ(reply->node, node);
    EXPECT_EQ(reply->message.id, id);
    EXPECT_EQ(launcher::ParseJson(reply->message.text), launcher::ParseJson(text));
    EXPECT_EQ(reply->message.origin, ipc::Origin::Live);
  }
}

}  // namespace
}  // namespace gsk::wicket
