#include "bridge/library/process/send/pending_calls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gsk::tendril {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Callback = void (*)(int);

template <int kTag>
void tagged(int) {}

const Callback a = tagged<1>;
const Callback b = tagged<2>;
const Callback c = tagged<3>;
const Callback listener = tagged<4>;

/** Calls waiting with these callbacks, oldest first, after a listener; a null one waits for
 *  whichever is latest. */
struct Waiting : PendingCalls<Callback> {
  explicit Waiting(const std::vector<Callback>& callbacks) {
    listen(listener);
    for (const Callback callback : callbacks) {
      handOn(callback ? std::optional(callback) : std::nullopt, [] { return true; });
    }
  }
};

struct Row {
  std::string name;
  std::vector<Callback> waiting;
  Answers answers;
  std::vector<Callback> answered;
  std::vector<Callback> left;
};

TEST(PendingCalls, EachReplyEndsTheCallsItIsFor) {
  // clang-format off
  const Row rows[] = {
    {"the oldest of three",               {a, b, c}, Answers::Oldest,  {a},          {b, c}},
    {"a refusal, beside the open one",    {a, b, c}, Answers::Refused, {b},          {a, c}},
    {"a refusal of the one that waits",   {a},       Answers::Refused, {a},          {}},
    {"a shared window's close",           {a, b, a}, Answers::All,     {a, b},       {}},
    {"news",                              {a, b},    Answers::None,    {b},          {a, b}},
    {"a reply that no call waits for",    {},        Answers::Oldest,  {listener},   {}},
    {"a close that no call waits for",    {},        Answers::All,     {listener},   {}},
    {"the latest, for a call without one", {a, nullptr}, Answers::Refused, {a},     {a}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Waiting calls(row.waiting);
    EXPECT_THAT(calls.answered(row.answers), ElementsAreArray(row.answered));
    EXPECT_THAT(calls.abandoned(Abandon::HostLost), ElementsAreArray(row.left));
  }
}

TEST(PendingCalls, AfterTheStopNoReplyReachesAnyone) {
  Waiting calls({a, b});
  EXPECT_THAT(calls.abandoned(Abandon::Stopped), ElementsAre(a, b));
  EXPECT_THAT(calls.answered(Answers::Oldest), IsEmpty());
  EXPECT_THAT(calls.answered(Answers::None), IsEmpty());

  Waiting lost({a});
  EXPECT_THAT(lost.abandoned(Abandon::HostLost), ElementsAre(a));
  EXPECT_THAT(lost.answered(Answers::Oldest), ElementsAre(a));
}

TEST(PendingCalls, ACallThatCouldNotBeSentDoesNotWait) {
  Waiting calls({});
  EXPECT_FALSE(calls.handOn(a, [] { return false; }));
  EXPECT_THAT(calls.abandoned(Abandon::HostLost), IsEmpty());
  EXPECT_THAT(calls.answered(Answers::Oldest), ElementsAre(listener));
}

}  // namespace
}  // namespace gsk::tendril
