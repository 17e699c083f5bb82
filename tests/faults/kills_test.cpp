// Kills the processes beside the game at random moments, with calls open on them.

#include <csignal>
#include <map>
#include <set>
#include <thread>

#include "launcher/ipc/node_table.h"
#include "launcher/ipc/user_data_table.h"
#include "sandbox/stage/launcher.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/faults/faults.h"
#include "tests/support/shown_page.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;

// ---- The bridge ------------------------------------------------------------------------------

/** A call that marks itself pending until the host answers. The doubles behind the bridge answer
 *  at once, unless the first text is "hold". */
struct PendingCall {
  char tag;
  void (*call)(const Bridge* bridge, const char* first);
};

#define PENDING(tag, name, ...)                                                          \
  {                                                                                      \
    tag, [](const Bridge* bridge, const char* first) { CALL(name)(first, __VA_ARGS__); } \
  }

// clang-format off
const PendingCall kPendingCalls[] = {
    PENDING('b', BulletinSDK_OpenBulletin, onText<'b'>, nullptr),
    PENDING('m', MiniGlasswingLoad, "", onText<'m'>),
    PENDING('w', WebPortalSDK_Open, "", onText<'w'>, nullptr),
    PENDING('p', PaySDK_OpenCashRegister, "", onCode<'p'>),
    PENDING('x', PaySDK_ExternalCashRegister, "", onText<'x'>),
    PENDING('g', N7CoreUISdkShowUserProtocol, onCode<'g'>),
    PENDING('u', N7CoreUISdkShowUserCenter, onCode<'u'>),
    PENDING('c', N7CoreUISdkShowCaptca, onPair<'c'>),
};
// clang-format on

/** The host's supervisor pauses before every third restart, so a game sees three kills. */
constexpr int kHostKillsPerGame = 3;

std::map<char, int> answersByCall() {
  std::map<char, int> answers;
  for (const std::string& result : results.all()) ++answers[result.at(0)];
  return answers;
}

using HostKills = BridgeTest;

/** Waits until each call has its answer, and fails if one has more. */
void expectOneAnswerEach(PlainGame& game, int calls) {
  std::string missing;
  const bool answered = waitUntil([&] {
    game.pump();
    const auto answers = answersByCall();
    missing.clear();
    for (const PendingCall& call : kPendingCalls) {
      if (!answers.contains(call.tag) || answers.at(call.tag) < calls) missing += call.tag;
    }
    return missing.empty();
  });
  EXPECT_TRUE(answered) << "no answer to the calls tagged " << missing << " after " << calls
                        << " rounds; the answers: " << ::testing::PrintToString(results.all());
  for (const auto& [tag, count] : answersByCall()) {
    EXPECT_EQ(count, calls) << "answers to the calls tagged " << tag;
  }
}

TEST_F(HostKills, EveryPendingCallIsAnsweredOnceAndTheNextCallWorks) {
  const int kills = faultRounds();
  const auto start = std::chrono::steady_clock::now();
  int games = 0;
  while (tallied("kills") < kills && !HasFailure()) {
    ++games;
    const int killsInGame =
        static_cast<int>(std::min<long>(kHostKillsPerGame, kills - tallied("kills")));
    const unsigned seed = randomness()();
    playGame([&] {
      randomness().seed(seed);
      bridge->start();
      int calls = 0;
      std::vector<PendingCall> order(std::begin(kPendingCalls), std::end(kPendingCalls));
      int kill = 0;
      while (kill < killsInGame) {
        bridge->awaitHost();
        const os::ProcessId host = bridge->host();
        std::jthread killer = strikeAtRandom(30ms, [host] { ::kill(host, SIGKILL); });
        std::ranges::shuffle(order, randomness());
        for (const PendingCall& call : order) {
          const bool hold = randomBetween(0, 1) == 1;
          tally("held", hold);
          call.call(&*bridge, hold ? "hold" : "go");
          if (randomBetween(0, 3) == 0) pauseAtRandom(5ms);
        }
        ++calls;
        killer.join();
        tally("kills");
        ++kill;
        // Calls that came after the kill went to the next host, which holds some of them until
        // it is lost in turn.
        if (kill < kHostKillsPerGame) {
          // The log would tell when the game noticed, but it rotates in a long run.
          const auto awaitNextHost = [&](os::ProcessId lost) {
            await("the next host", [&] {
              const auto hosts = stage.processes("Tendril");
              return hosts.size() == 1 && hosts.front() != lost;
            });
            bridge->awaitHost();
          };
          awaitNextHost(host);
          const os::ProcessId next = bridge->host();
          const Lines served = recorded("", next);
          if (std::ranges::any_of(served,
                                  [](auto& line) { return line.find("(hold") != line.npos; })) {
            ::kill(next, SIGKILL);
            tally("kills");
            tally("kills that released held calls");
            if (++kill < kHostKillsPerGame) awaitNextHost(next);
          }
        }
        expectOneAnswerEach(*game, calls);
        if (::testing::Test::HasFailure()) return;
      }
      // Each call after the loss is answered too: by the next host, or at once if there is none,
      // as while the supervisor pauses after a third loss.
      for (const PendingCall& call : kPendingCalls) call.call(&*bridge, "go");
      expectOneAnswerEach(*game, ++calls);
      tally("calls", calls * static_cast<long>(std::size(kPendingCalls)));
    });
  }
  figure("host kills, of them to release held calls",
         fmt::format("{}, {}", tallied("kills"), tallied("kills that released held calls")));
  figure("games played for them", games);
  figure("pending calls answered, of them held by the host",
         fmt::format("{}, {}", tallied("calls"), tallied("held")));
  figure("host kills: seconds", millisecondsSince(start) / 1000.0);
}

// ---- The bridge, with a page that keeps asking ------------------------------------------------

constexpr char kAskingView[] = "MiniWebViewInternalWidget > webEngineView";

Inbox<std::string> viewEnds;
Inbox<std::string> markerEnds;

void onViewEnd(const char* text) {
  viewEnds.put(text);
}

void onMarkerEnd(const char* text) {
  markerEnds.put(text);
}

/** The kit's own web library in the host, not the doubles. */
using HostKillsWhileAPageAsks = StagedTest;

TEST_F(HostKillsWhileAPageAsks, TheViewReportsItsEndOnceAndTheNextHostShowsItAgain) {
  const int kills = faultRounds();
  const auto start = std::chrono::steady_clock::now();
  // One kill fewer than the supervisor takes before it pauses, so that the next host comes at once
  // after the last kill and shows the view once more.
  constexpr int kKillsPerGame = kHostKillsPerGame - 1;
  while (tallied("kills while a page asks") < kills && !HasFailure()) {
    const int killsInGame =
        static_cast<int>(std::min<long>(kKillsPerGame, kills - tallied("kills while a page asks")));
    const unsigned seed = randomness()();
    play([&] {
      randomness().seed(seed);
      PlainGame game(stage);
      Bridge bridge(stage, game);
      bridge.start();
      TENDRIL(bridge, GlasswingSetUserDataPath)(stage.userData().c_str());
      // The host hands its results on at once, so that the ends of its views reach the game.
      TENDRIL(bridge, GlasswingSetupGlobalConfig)
      ("dev", R"({"region":"sg","disableTickEvent":true})", "");
      TENDRIL(bridge, GlasswingInitSync)();
      // The page's name, and its address below /pages/.
      const auto show = [&](const std::string& page, const std::string& path,
                            GlasswingStringCallback onEnd) {
        bridge.awaitHost();
        const int loads = services.pageLoads(page);
        const std::string address = services.http() + "/pages/" + path;
        TENDRIL(bridge, MiniGlasswingLoad)(address.c_str(), "", onEnd);
        awaitShownPage(services, player, page, loads + 1);
      };
      for (int kill = 0; kill < killsInGame; ++kill) {
        show("asking", "asking.html", onViewEnd);
        // The player's click opens a file chooser over the page's own questions.
        if (randomBetween(0, 1) == 1) {
          pauseAtRandom(200ms);
          player.click(kAskingView);
          tally("choosers opened before a kill");
        }
        pauseAtRandom(300ms);
        bridge.killHost();
        tally("kills while a page asks");
        EXPECT_EQ(viewEnds.next(), R"({"code":0})");
      }
      // The next host is served only once the game is done with the lost one. The end of the view
      // that it shows and closes comes through the same queue as the others, and so after any
      // that a loss left behind.
      show("help", "support/help.html", onMarkerEnd);
      TENDRIL(bridge, MiniGlasswingClose)();
      EXPECT_EQ(markerEnds.next(), R"({"code":0})");
      EXPECT_EQ(markerEnds.all().size(), 1u);
      EXPECT_EQ(viewEnds.all().size(), static_cast<size_t>(killsInGame));
    });
  }
  figure("host kills while a page asks, of them with a file chooser",
         fmt::format("{}, {}", tallied("kills while a page asks"),
                     tallied("choosers opened before a kill")));
  figure("host kills while a page asks: seconds", millisecondsSince(start) / 1000.0);
}

// ---- The launcher ----------------------------------------------------------------------------

using ::testing::ElementsAre;
using ::testing::Field;

constexpr char kPaySlot[] = "PB_MSG_PLATFORM_SDK_OPEN_PAY1001";
constexpr char kPayCheck[] = "/cg/api/client/can\\.pay";
constexpr uint32_t kLauncherNode = 5;
constexpr int kPaid = 0;
constexpr int kCancelled = -2;

/** The game's watcher starts a dead launcher again five times in a row. After the next death it
 *  gives up, and the game's next request starts a fresh launcher, which has five restarts of its
 *  own. */
constexpr int kRestartsInARow = 5;
/** Twice five restarts and a fresh launcher in each game. */
constexpr int kLauncherKillsPerGame = 2 * (kRestartsInARow + 1);

std::string group() {
  return "GROUP_" + std::to_string(os::currentProcessId());
}

/** What the launcher has stored for its open payment. */
std::optional<std::string> storedPayment() {
  ipc::CUserSharedDataManager data;
  if (!data.AttachGroup(group(), 2s)) return {};
  return data.GetUserData(kPaySlot);
}

/** Waits until the game's watcher has handled the death of a launcher, and returns the heir it
 *  started, or none if it gave up. The group's table tells: the watcher hands the dead launcher's
 *  slots to its heir or frees them. */
std::optional<os::ProcessId> heirOf(os::ProcessId dead) {
  std::vector<ipc::NodeSlot> slots;
  await("the watcher to settle the dead launcher's place", [&] {
    slots = ipc::CNodeDataManager::OpenReadOnly(group());
    return std::ranges::none_of(slots, [&](const auto& slot) { return slot.process == dead; });
  });
  for (const ipc::NodeSlot& slot : slots) {
    if (slot.type == kLauncherNode) return slot.process;
  }
  return std::nullopt;
}

struct KilledLauncher {
  os::ProcessId process;
  /** What the payment's slot held at its death. */
  std::optional<std::string> stored;
};

/** Kills the launcher and tells what it had stored for the payment at its death. */
KilledLauncher killLauncher(Launcher& launcher) {
  const os::ProcessId process = launcher.process();
  // Stopped, it can store nothing more: what the slot holds now is what its heir finds.
  suspend(process);
  std::optional<std::string> stored = storedPayment();
  ::kill(process, SIGKILL);
  await("the launcher's end", [&] { return !os::isProcessAlive(process); });
  // It may have been stopped while it held the table's lock, which its death frees.
  if (!stored) stored = storedPayment();
  return {process, stored};
}

/** The order that a pay result names. */
std::string tradeOf(const LauncherMessage& result) {
  return textMember(result.json(), "outTradeNo").value_or("");
}

/** A payment whose launcher was killed, and whose stored result the game is still to get. */
struct OpenPayment {
  std::string trade;
  std::string stored;
  int storedCode;
};

class LauncherKills : public StagedTest {
 protected:
  /** Each order has an amount of its own, by which the launcher's check of it is known. */
  void order(Launcher& launcher, const std::string& tradeNumber, int amount) {
    launcher.request(WICKET_OPEN_PAY, {{"gameId", kGameId},
                                       {"appKey", kAppKey},
                                       {"uid", 7},
                                       {"accessKey", "the-players-access-key"},
                                       {"amount", amount},
                                       {"outTradeNo", tradeNumber}});
  }

  void awaitCheckOf(int amount) {
    await("the launcher to check the order of " + std::to_string(amount), [&] {
      return std::ranges::any_of(services.requests(kPayCheck), [&](const SeenRequest& check) {
        return check.parameters.contains("money") &&
               check.parameters.at("money") == std::to_string(amount);
      });
    });
  }

  /** The results that name this order. */
  static std::vector<LauncherMessage> resultsOf(const Launcher& launcher,
                                                const std::string& trade) {
    std::vector<LauncherMessage> results = launcher.received(WICKET_PAY_RESULT);
    std::erase_if(results, [&](const LauncherMessage& result) { return tradeOf(result) != trade; });
    return results;
  }

  /** Waits for the payment's result, and expects it to be the one it stored and its only one. */
  static void expectStoredResult(const Launcher& launcher, const OpenPayment& payment) {
    await("the result of " + payment.trade,
          [&] { return !resultsOf(launcher, payment.trade).empty(); });
    EXPECT_THAT(resultsOf(launcher, payment.trade),
                ElementsAre(Field(&LauncherMessage::text, payment.stored)))
        << payment.trade;
  }

  /** Once the launcher has ended, by when every result has arrived: each order of the game has
   *  exactly one, and no result names another order. */
  static void expectOneResultPerOrder(const Launcher& launcher,
                                      const std::vector<std::string>& trades) {
    std::map<std::string, int> results;
    for (const LauncherMessage& result : launcher.received(WICKET_PAY_RESULT)) {
      ++results[tradeOf(result)];
    }
    std::map<std::string, int> once;
    for (const std::string& trade : trades) once[trade] = 1;
    EXPECT_EQ(results, once);
  }
};

TEST_F(LauncherKills, StoredResultArrivesAndAPaymentStaysPaid) {
  const int kills = faultRounds();
  const auto start = std::chrono::steady_clock::now();
  int games = 0;
  while (tallied("kills") < kills && !HasFailure()) {
    ++games;
    const long killsInGame = std::min<long>(kLauncherKillsPerGame, kills - tallied("kills"));
    const long killed = tallied("kills");
    const unsigned seed = randomness()();
    play([&] {
      randomness().seed(seed);
      PlainGame game(stage);
      Launcher launcher(stage, game);
      launcher.awaitReady();
      std::set<os::ProcessId> launchers;
      int restarts = 0;
      // The result of a payment whose launcher left no heir, which the next request brings.
      std::optional<OpenPayment> unanswered;
      std::vector<std::string> trades;
      for (long kill = 0; kill < killsInGame; ++kill) {
        const std::string trade = trades.emplace_back(fmt::format("K{}", killed + kill));
        const int amount = static_cast<int>(600 + killed + kill);
        const int loads = services.pageLoads("pay");
        order(launcher, trade, amount);
        if (unanswered) {
          expectStoredResult(launcher, *std::exchange(unanswered, std::nullopt));
          tally("stored results brought by a fresh launcher");
        }
        // The next call works, after every kill.
        awaitCheckOf(amount);
        const os::ProcessId present = launcher.process();
        EXPECT_FALSE(launchers.contains(present)) << "kill " << kill << " finds an old launcher";
        launchers.insert(present);

        // The moment: while the payment is checked or its window opens, once its page is there,
        // just after the player paid, or well after.
        const int moment = randomBetween(0, 3);
        tally(fmt::format("kills at moment {}", moment));
        if (moment == 0) pauseAtRandom(1500ms);
        if (moment >= 1) services.awaitPage("pay", loads + 1);
        if (moment == 1) pauseAtRandom(300ms);
        if (moment >= 2) services.clickInPage("pay", "#pay");
        if (moment == 2) pauseAtRandom(150ms);
        if (moment == 3)
          await("the payment to be stored",
                [] { return storedPayment().value_or("").starts_with(R"({"code":0)"); });
        const KilledLauncher dead = killLauncher(launcher);
        ASSERT_TRUE(dead.stored.has_value()) << "an open payment has a stored result";
        const Json storedJson = parseJson(*dead.stored).value_or(Json());
        ASSERT_TRUE(storedJson.is_object()) << *dead.stored;
        const OpenPayment payment{trade, *dead.stored, storedJson.value("code", 999)};
        tally("kills");
        tally(fmt::format("stored {}", payment.storedCode));

        const std::optional<os::ProcessId> heir = heirOf(dead.process);
        ASSERT_EQ(heir.has_value(), restarts < kRestartsInARow)
            << "kill " << kill << " after " << restarts << " restarts in a row";
        if (heir) {
          ++restarts;
          // It sends the stored result once it has the game's init message.
          expectStoredResult(launcher, payment);
        } else {
          restarts = 0;
          unanswered = payment;
          tally("kills that left no heir");
        }
      }
      if (unanswered) {
        // Any request starts a fresh launcher, which brings the result.
        launcher.send(WICKET_CLOSE_DIALOGS);
        expectStoredResult(launcher, *unanswered);
        tally("stored results brought by a fresh launcher");
      }
      launcher.quit();
      expectOneResultPerOrder(launcher, trades);
      EXPECT_FALSE(storedPayment()) << "the last payment left its slot behind";
    });
  }
  figure("launcher kills, of them leaving no heir, whose result the next request brought",
         fmt::format("{}, {}, {}", tallied("kills"), tallied("kills that left no heir"),
                     tallied("stored results brought by a fresh launcher")));
  figure("games played for them", games);
  figure(
      "kills while checking / on the page / just after paying / after paying",
      fmt::format("{} / {} / {} / {}", tallied("kills at moment 0"), tallied("kills at moment 1"),
                  tallied("kills at moment 2"), tallied("kills at moment 3")));
  figure("stored results: paid / cancelled",
         fmt::format("{} / {}", tallied(fmt::format("stored {}", kPaid)),
                     tallied(fmt::format("stored {}", kCancelled))));
  figure("launcher kills: seconds", millisecondsSince(start) / 1000.0);
}

}  // namespace
}  // namespace gsk::test
