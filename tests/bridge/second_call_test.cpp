#include "gsk/game_window.h"
#include "tests/bridge/bridge_fixture.h"

namespace gsk::test {
namespace {

using ::testing::UnorderedElementsAreArray;
using namespace std::chrono_literals;

/** A call with a result made twice, the second while the first holds the library's window. */
struct SecondCall {
  std::string kind;
  std::function<void(const Bridge*)> callTwice;
  /** What comes while the first is open: the refusal of the second, or the first's end. */
  Lines whileOpen;
  /** The game's call that closes the window, if it has one, and the answers that the close gives.
   */
  std::function<void(const Bridge*)> close;
  Lines closed;
  /** What a lost host, or the bridge's stop, gives the calls that still wait. */
  Lines abandoned;
  /** What the next host's answers to the replayed listeners add. */
  Lines replayed;
};

#define TWICE(name, ...)                  \
  [](const Bridge* bridge) {              \
    CALL(name)(__VA_ARGS__, onText<'a'>); \
    CALL(name)(__VA_ARGS__, onText<'b'>); \
  }
#define TWICE_WITH(first, second, name, ...) \
  [](const Bridge* bridge) {                 \
    CALL(name)(__VA_ARGS__, first);          \
    CALL(name)(__VA_ARGS__, second);         \
  }
#define DO(name) [](const Bridge* bridge) { CALL(name)(); }

// clang-format off
const SecondCall kSecondCalls[] = {
  {"Bulletin",
   [](const Bridge* bridge) {
     CALL(BulletinSDK_OpenBulletin)("hold", onText<'a'>, onText<'-'>);
     CALL(BulletinSDK_OpenBulletin)("hold", onText<'b'>, onText<'-'>);
   },
   {R"(b:{"code":1,"errorCode":1,"msg":"Bulletin is already opened."})"},
   DO(BulletinSDK_CloseBulletin), {R"(a:{"code":0})"}, {R"(a:{"code":0})"}},
  {"Portal",
   [](const Bridge* bridge) {
     CALL(WebPortalSDK_Open)("hold", "", onText<'a'>, onText<'-'>);
     CALL(WebPortalSDK_Open)("hold", "", onText<'b'>, onText<'-'>);
   },
   {R"(b:{"code":1,"errorCode":1,"msg":"WebPortal is already opened."})"},
   DO(WebPortalSDK_Close), {R"(a:{"code":0})"}, {R"(a:{"code":0})"}},
  {"MiniView", TWICE(MiniGlasswingLoad, "hold", ""),
   {R"(b:{"code":1,"msg":"miniwebview is already opened."})"},
   DO(MiniGlasswingClose), {R"(a:{"code":0})"}, {R"(a:{"code":0})"}},
  {"CustomerService",
   [](const Bridge* bridge) {
     CALL(CustomServiceSDK_RegisterCustomerServiceCallback)(onCode<'f'>);
     CALL(CustomServiceSDK_OpenCustomerService)("hold");
     CALL(CustomServiceSDK_OpenCustomerService)("hold");
   },
   {"f:7", "f:4"}, DO(MiniGlasswingClose), {"f:0"}, {"f:0"}, {"f:7"}},
  {"CashRegister", TWICE_WITH(onCode<'a'>, onCode<'b'>, PaySDK_OpenCashRegister, "hold", ""),
   {"a:-1"}, DO(PaySDK_CloseCashRegister), {"b:-1"}, {"b:1"}},
  {"ExternalCashRegister", TWICE(PaySDK_ExternalCashRegister, "hold", ""),
   {}, nullptr, {}, {R"(a:{"code":1})", R"(b:{"code":1})"}},
  {"UserCenter", TWICE_WITH(onCode<'a'>, onCode<'b'>, N7CoreUISdkShowUserCenter, "hold"),
   {}, nullptr, {}, {"a:0", "b:0"}},
  {"UserProtocol", TWICE_WITH(onCode<'a'>, onCode<'b'>, N7CoreUISdkShowUserProtocol, "hold"),
   {}, nullptr, {}, {"a:0", "b:0"}},
  {"Captcha", TWICE_WITH(onPair<'a'>, onPair<'b'>, N7CoreUISdkShowCaptca, "hold"),
   {}, nullptr, {},
   {R"(a:web_captcha_result {"result":2})", R"(b:web_captcha_result {"result":2})"}},
  {"UnreadCount",
   TWICE_WITH(onCode<'a'>, onCode<'b'>, CustomServiceSDK_RequestCustomerServiceUnreadMessageCount,
              "hold"),
   {}, nullptr, {}, {"a:0", "b:0"}},
};
// clang-format on

#undef TWICE
#undef TWICE_WITH
#undef DO

enum class Ending { Closed, HostLost, Stopped };

constexpr std::array<const char*, 3> kEndings{"Closed", "HostLost", "Stopped"};

struct Case {
  const SecondCall& call;
  Ending ending;

  friend void PrintTo(const Case& each, std::ostream* out) {
    *out << each.call.kind << kEndings.at(static_cast<size_t>(each.ending));
  }
};

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const SecondCall& call : kSecondCalls) {
    for (const Ending ending : {Ending::Closed, Ending::HostLost, Ending::Stopped}) {
      if (ending != Ending::Closed || call.close) all.push_back({call, ending});
    }
  }
  return all;
}

class SecondCallTest : public BridgeTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SecondCallTest, EachCallGetsItsOwnAnswerOnce) {
  const SecondCall& call = GetParam().call;
  const Ending ending = GetParam().ending;
  playGame([&] {
    bridge->start();
    call.callTwice(&*bridge);
    bridge->awaitHost();
    EXPECT_THAT(results.await(call.whileOpen.size()), UnorderedElementsAreArray(call.whileOpen));

    Lines expected = call.whileOpen;
    const Lines& answers = ending == Ending::Closed ? call.closed : call.abandoned;
    expected.insert(expected.end(), answers.begin(), answers.end());
    if (ending == Ending::HostLost) {
      expected.insert(expected.end(), call.replayed.begin(), call.replayed.end());
    }
    switch (ending) {
      case Ending::Closed:
        call.close(&*bridge);
        break;
      case Ending::HostLost:
        bridge->killHost();
        break;
      case Ending::Stopped:
        GSK_ENTRY(stage.load("GameWindow"), GameWindow_Detach)();
        break;
    }
    EXPECT_THAT(results.await(expected.size()), UnorderedElementsAreArray(expected));
    // Nothing more comes, neither from the next host nor from a late reply.
    if (ending == Ending::HostLost) bridge->awaitHost();
    EXPECT_FALSE(waitUntil([&] { return results.all().size() > expected.size(); }, 300ms))
        << ::testing::PrintToString(results.all());
  });
}

std::string nameOf(const ::testing::TestParamInfo<Case>& info) {
  return ::testing::PrintToString(info.param);
}

INSTANTIATE_TEST_SUITE_P(, SecondCallTest, ::testing::ValuesIn(cases()), nameOf);

}  // namespace
}  // namespace gsk::test
