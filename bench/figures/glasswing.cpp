// Glasswing loaded by the game: how soon a page is ready, and what packing the logs costs.

#include "gsk/glasswing.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "bench/figure.h"
#include "common/base/clock.h"
#include "sandbox/stage/plain_game.h"

namespace gsk::bench {
namespace {

#define GW(name) GSK_ENTRY(stage.load("Glasswing"), name)

/** A bulletin page that says "ready" in its first script, and notes when. */
constexpr char kReadyAtOnce[] =
    "<script>readyAt = Date.now()</script>"
    "<script src='qrc:///qtwebchannel/qwebchannel.js'></script><script src='gwing.js'></script>"
    "<script>gwing.send('ready')</script>"
    "<script src='/pages/page.js' data-page='timed'></script>";

void setUp(Stage& stage) {
  GW(GlasswingSetUserDataPath)(stage.userData().c_str());
  GW(GlasswingSetupGlobalConfig)("dev", R"({"region":"sg","disableTickEvent":true})", "");
  GW(GlasswingInitSync)();
}

enum class Engine { Running, Starting };

/** From the opening of the bulletin until its page says "ready". */
double openToReady(Stage& stage, Engine engine) {
  Services& services = stage.services();
  services.script("/pages/glasswing/bulletin.html",
                  {.body = kReadyAtOnce, .contentType = "text/html"});
  PlainGame game(stage);
  setUp(stage);
  if (engine == Engine::Running) {
    // The start preloads pages: the engine runs, as it does for the bare view's second page.
    services.awaitRequests("/pages/glasswing/portal.html");
    services.awaitRequests("/pages/glasswing/bulletin.html");
    game.onUiThread([] {});
  }
  // Else straight after the start, while the overlay starts and the pages preload: the engine's
  // first start weighs on the opening, as it does on the bare view's first page.
  const int64_t opened = epochMilliseconds();
  GW(BulletinSDK_OpenBulletin)("events", [](const char*) {});
  services.awaitPage("timed");
  return (services.evaluate("timed", "readyAt").get<int64_t>() - opened) / 1000.0;
}

/** 50 MB of rotated log files, the same in every run. */
void writeLogs(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  uint64_t seed = 7;
  for (int file = 0; file < 10; ++file) {
    std::ofstream out(folder / ("ZkWebview." + std::to_string(file) + ".log"));
    for (size_t written = 0; written < 5'000'000;) {
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      const std::string line =
          "[12-28 23:57:10.335] [info] [main_controller.cpp] [line:" + std::to_string(seed % 400) +
          "] request " + std::to_string(seed >> 20) + " took " + std::to_string(seed % 977) +
          " ms\n";
      out << line;
      written += line.size();
    }
  }
}

double zipLogs(Stage& stage) {
  const auto folder = stage.userData() / "sdklogs";
  writeLogs(folder);
  const auto archive = stage.temp() / "logs.zip";
  return secondsFor([&] {
    if (runProgram({"zip", "-q", "-r", archive.string(), folder.string()}).exitCode != 0) {
      throw StepFailure("zip failed");
    }
  });
}

const Baseline kZip{"zip of the same logs", zipLogs};

/** The support page asks for the upload; the archive is packed beside the UI thread. */
struct Upload {
  double seconds;
  double longestStall;
};

Upload uploadLogs(Stage& stage) {
  writeLogs(stage.userData() / "sdklogs");
  Services& services = stage.services();
  PlainGame game(stage);
  setUp(stage);
  GW(CustomServiceSDK_OpenCustomerService)("{}");
  services.awaitPage("support");
  services.evaluate("support", "greeted");
  services.runInPage("support",
                     "done = false; newGrant().then((grant) => "
                     "{ began = Date.now(); return upload(grant); })"
                     ".then(() => done = Date.now())");

  double longest = 0;
  while (!services.evaluate("support", "done").is_number()) {
    longest = std::max(longest, secondsFor([&] { game.onUiThread([] {}); }));
  }
  const Json times = services.evaluate("support", "[began, done]");
  return {(times[1].get<int64_t>() - times[0].get<int64_t>()) / 1000.0, longest};
}

const Figure kOpenToReady({.name = "glasswing: bulletin open to the page's ready, in the game",
                           .baseline = &kBareWarmWebView,
                           .aim = 1.3,
                           .runs = 5,
                           .measure = [](Stage& stage) {
                             return openToReady(stage, Engine::Running);
                           }});
const Figure kColdOpenToReady({.name = "glasswing: bulletin open to the page's ready, at start",
                               .baseline = &kBareWebView,
                               .aim = 1.3,
                               .runs = 5,
                               .measure = [](Stage& stage) {
                                 return openToReady(stage, Engine::Starting);
                               }});
const Figure kPacking({.name = "glasswing: packing and sending 50 MB of logs",
                       .baseline = &kZip,
                       .aim = 1.2,
                       .runs = 3,
                       .measure = [](Stage& stage) { return uploadLogs(stage).seconds; }});
const Figure kPackingStall({.name = "glasswing: longest UI-thread wait while packing 50 MB",
                            .baseline = &kFrame,
                            .aim = 1,
                            .runs = 3,
                            .measure = [](Stage& stage) {
                              return uploadLogs(stage).longestStall;
                            }});

}  // namespace
}  // namespace gsk::bench
