// Where the browser engine in the game keeps its profile: in the player's folders as the kit found
// them, whatever the game's environment says, and never in the working folder or the root folder.

#include <unistd.h>

#include <set>

#include "platform/os/process.h"
#include "tests/webview/glasswing_test.h"

namespace gsk::test {
namespace {

namespace fs = std::filesystem;

using EngineFoldersTest = GlasswingTest;

/** The engine's folders under `root`, which the engine names for itself. */
std::vector<fs::path> engineFoldersUnder(const fs::path& root) {
  std::vector<fs::path> found;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(root, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (entry->path().filename() == "QtWebEngine") found.push_back(entry->path());
  }
  return found;
}

TEST_F(EngineFoldersTest, TheProfileLiesInTheUsersFoldersOrTheKitsWhateverTheEnvironmentSays) {
  const fs::path workingFolder = stage.temp() / "game";
  fs::create_directories(workingFolder);
  // As the engine names a program's folder.
  const fs::path program = os::programPath().filename();
  const fs::path usual = stage.home() / ".local/share" / program / "QtWebEngine";
  const fs::path kits =
      stage.temp() / ("gsk-" + std::to_string(::geteuid())) / "share" / program / "QtWebEngine";
  const fs::path underRoot = "/.local/share" / program;
  const struct {
    const char* name;
    std::map<std::string, std::optional<std::string>> variables;
    fs::path folder;
  } cases[] = {
      {"the user's folders", {}, usual},
      {"relative data and cache folders",
       {{"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"}},
       usual},
      {"no home nor data folder", {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}}, kits},
      {"a relative home alone",
       {{"HOME", "home"}, {"XDG_DATA_HOME", std::nullopt}, {"XDG_CACHE_HOME", std::nullopt}},
       kits},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    playGame(
        [&] {
          loading("portal", [&] {
            GW(WebPortalSDK_Open)
            ("season", "{}", onText<'p'>);
          });
        },
        {.workingFolder = workingFolder, .variables = each.variables});
    EXPECT_EQ(engineFoldersUnder(stage.root()), std::vector{each.folder});
    EXPECT_TRUE(fs::is_empty(workingFolder));
    EXPECT_FALSE(fs::exists(underRoot));
    // Each case starts with none.
    std::error_code ignored;
    for (const fs::path& found : engineFoldersUnder(stage.root())) fs::remove_all(found, ignored);
    fs::remove_all(underRoot, ignored);
    fs::remove("/.local/share", ignored);  // unless something else is there
    fs::remove("/.local", ignored);
    for (const auto& entry : fs::directory_iterator(workingFolder)) fs::remove_all(entry, ignored);
  }
}

/** Every folder under `root`, however deep. */
std::set<fs::path> foldersUnder(const fs::path& root) {
  std::set<fs::path> found;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(root, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (entry->is_directory()) found.insert(entry->path());
  }
  return found;
}

// Qt keeps caches of its own, which it would place by the variables as they stand, relative ones
// included, whatever the kit resolved for its folders.
TEST_F(EngineFoldersTest, ARelativeCacheAndHomeLeaveNoFolderOutsideTheKitsOwn) {
  const fs::path workingFolder = stage.temp() / "game";
  fs::create_directories(workingFolder);
  services.script("/pages/glasswing/portal.html",
                  {.body = "<body style='background:#00ff00'>"
                           "<script src='qrc:///qtwebchannel/qwebchannel.js'></script>"
                           "<script src='gwing.js'></script><script>gwing.send('ready')</script>"
                           "<script src='/pages/page.js' data-page='portal'></script>",
                   .contentType = "text/html"});
  playGame(
      [&] {
        loading("portal", [&] { GW(WebPortalSDK_Open)("season", "{}", onText<'p'>); });
        // Once the page is on the screen, Qt has drawn it.
        const Rect view = game->bounds();
        await("the page on the screen", [&] {
          return player.colourAt(view.x + view.width / 2, view.y + view.height / 2) ==
                 Colour{0, 255, 0};
        });
        GW(WebPortalSDK_Close)();
        EXPECT_EQ(results.next(), R"(p:{"code":0})");
      },
      {.workingFolder = workingFolder,
       .variables = {{"HOME", "relhome"},
                     {"XDG_CACHE_HOME", "relcache"},
                     // The engine draws with the graphics library, as in a game, whose shaders
                     // Qt would cache.
                     {"QTWEBENGINE_CHROMIUM_FLAGS", std::nullopt}}});
  EXPECT_THAT(foldersUnder(workingFolder), ::testing::IsEmpty());
  for (const fs::path stray : {"/relcache", "/relhome"}) {
    EXPECT_FALSE(fs::exists(stray)) << stray;
    std::error_code ignored;
    fs::remove_all(stray, ignored);
  }
}

}  // namespace
}  // namespace gsk::test
