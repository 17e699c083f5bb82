// The web portal: its address, links into the game, toasts, saved pictures and the fonts that its
// pages fetch from the library.

#include "platform/os/files.h"
#include "tests/webview/glasswing_test.h"

namespace gsk::test {
namespace {

constexpr char kPortalPath[] = "/pages/glasswing/portal.html";

class PortalTest : public GlasswingTest {
 protected:
  void openSeason(const char* parameters, const char* target = "season") {
    loading("portal", [&] { GW(WebPortalSDK_Open)(target, parameters, onText<'p'>); });
    player.await("WebPortalInternalWidget > webEngineView");
    player.awaitGone("LoadingAnimationContainer");
  }

  /** The page's answer to "share". */
  Json share(const std::string& fileName, const std::string& image = "postcard()") {
    return services.evaluate("portal", "gwing.ask('share', {fileName: " + Json(fileName).dump() +
                                           ", image: " + image + "})");
  }
};

TEST_F(PortalTest, FillsItsAddressTakesLinksIntoTheGameAndShowsToasts) {
  playGame([&] {
    GW(WebPortalSDK_RegisterSchemeJumpListener)(onText<'s'>);
    openSeason(R"({"hero":"Wren & \"Co\"","level":42})");
    const SeenRequest opened = services.requests(kPortalPath).back();
    EXPECT_EQ(opened.parameters.at("hero"), "Wren & \"Co\"");
    EXPECT_EQ(opened.parameters.at("level"), "42");
    EXPECT_EQ(opened.parameters.at("lang"), "en-us");
    EXPECT_EQ(opened.parameters.at("server"), "s7");
    EXPECT_EQ(opened.parameters.at("n7_token"), kPlayerToken);
    EXPECT_THAT(opened.target, Not(HasSubstr("{")));

    services.clickInPage("portal", "#rewards");
    EXPECT_EQ(results.next(), R"(s:{"url":"game://rewards?season=3"})");

    const std::string message = "Rewards \"claimed\"\n</div><b>bold</b>";
    GW(WebPortalSDK_ShowWebToast)(1, message.c_str());
    await("the toast", [&] {
      return services.evaluate(
                 "portal", "document.querySelector('.toast.warn')?.textContent ?? ''") == message;
    });
    GW(WebPortalSDK_ShowWebToast)(3, "no such level");

    services.clickInPage("portal", "#close");
    EXPECT_EQ(results.next(), R"(p:{"code":0})");
  });
}

TEST_F(PortalTest, LogsItsAddressWithTheWholeTokenMasked) {
  playGame([&] {
    GW(GlasswingSetPlayerToken)("a b");
    openSeason(R"({"hero":"Wren","level":1})");
    EXPECT_EQ(services.requests(kPortalPath).back().parameters.at("n7_token"), "a b");
    const std::string log = logText();
    EXPECT_THAT(log, testing::ContainsRegex("WebPortal url: [^\n]*n7_token=\\*\\*\\*&lang=en-us"));
    EXPECT_THAT(log, Not(HasSubstr("*** b")));
  });
}

TEST_F(PortalTest, SavesPicturesUnderFreshNamesInsideThePicturesFolderOnly) {
  playGame([&] {
    // The home page is preloaded at the start, and its window still saves in the game's folder.
    services.awaitRequests(kPortalPath);
    openSeason("{}", "home");
    const auto folder = stage.home() / "Pictures" / "Sample Game";

    const Json saved = share("postcard.png");
    EXPECT_EQ(saved.at("status"), 0);
    EXPECT_EQ(saved.at("savedPath"), (folder / "postcard.png").string());
    const Json again = share("postcard.png");
    EXPECT_EQ(again.at("status"), 0);
    EXPECT_THAT(again.at("savedPath").get<std::string>(),
                testing::MatchesRegex(".*/postcard_[A-Za-z0-9]{6}\\.png"));
    EXPECT_EQ(runProgram({"file", "-b", again.at("savedPath")}).output.substr(0, 9), "PNG image");

    EXPECT_EQ(share("broken.png", "'data:image/png;base64,AAAA'").at("status"), 2);
    for (const std::string hostile :
         {"../escape.png", "/tmp/escape.png", "..", "a/../../b.png", "", "x.png\\..\\..\\y.png"}) {
      SCOPED_TRACE(hostile);
      EXPECT_EQ(share(hostile), Json({{"savedPath", ""}, {"status", 1}}));
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(stage.home())) {
      if (entry.path().extension() == ".png") names.push_back(entry.path().filename());
    }
    EXPECT_EQ(names.size(), 2u);
  });
}

TEST_F(PortalTest, AShareFolderThatCouldNotBeMadeIsTriedAgainForTheNextPicture) {
  namespace fs = std::filesystem;
  const fs::path pictures = stage.home() / "Pictures";
  const fs::path folder = pictures / "Sample Game";
  fs::create_directories(pictures);
  // A link to nowhere in its place: the folder is missing and cannot be made, even by root.
  fs::create_symlink(stage.temp() / "nowhere", folder);
  playGame([&] {
    openSeason("{}");
    EXPECT_EQ(share("first.png"),
              Json({{"savedPath", (pictures / "first.png").string()}, {"status", 0}}));
    fs::remove(folder);
    EXPECT_EQ(share("second.png"),
              Json({{"savedPath", (folder / "second.png").string()}, {"status", 0}}));
    EXPECT_TRUE(fs::is_regular_file(folder / "second.png"));
  });
}

TEST_F(PortalTest, SavesPicturesInTheCacheFolderWithoutAHomeAndNeverOutsideTheUsersFolders) {
  namespace fs = std::filesystem;
  const fs::path cache = stage.home() / ".cache";
  const fs::path workingFolder = stage.temp() / "game";
  fs::create_directories(workingFolder);
  const struct {
    const char* name;
    std::optional<std::string> home;
    std::optional<std::string> cache;
    /** None: the share fails. */
    std::optional<fs::path> folder;
  } cases[] = {
      {"an absolute home", stage.home().string(), cache.string(), stage.home() / "Pictures"},
      {"no home", std::nullopt, cache.string(), cache / "gsk/Pictures"},
      {"a relative home", "home", cache.string(), cache / "gsk/Pictures"},
      {"a relative home and no cache folder", "home", std::nullopt, std::nullopt},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    playGame(
        [&] {
          openSeason("{}");
          const Json saved = share("postcard.png");
          if (each.folder) {
            const fs::path file = *each.folder / "Sample Game/postcard.png";
            EXPECT_EQ(saved, Json({{"savedPath", file.string()}, {"status", 0}}));
            EXPECT_TRUE(fs::is_regular_file(file));
            fs::remove(file);
          } else {
            EXPECT_EQ(saved, Json({{"errorCode", 1}, {"savedPath", ""}, {"status", 7}}));
          }
        },
        {.workingFolder = workingFolder,
         .variables = {{"HOME", each.home}, {"XDG_CACHE_HOME", each.cache}}});
  }
  EXPECT_TRUE(fs::is_empty(workingFolder));
}

TEST_F(PortalTest, RunsNoCallbackNameAsScriptAndOpensNoLocalFiles) {
  playGame([&] {
    openSeason("{}");
    services.runInPage("portal",
                       "window.hacked = false;"
                       "gwing.send('share', {fileName: 'a.png', image: ''}, 'hacked = true; void');"
                       "gwing.send('share', {fileName: 'b.png', image: ''}, 'gwing[\\'x\\']');");
    EXPECT_EQ(share("c.png", "''").at("status"), 1);
    EXPECT_EQ(services.evaluate("portal", "hacked"), false);

    // Neither the desktop's opener nor the mini view takes a local file or a script.
    for (const std::string address : {"file:///etc/passwd", "javascript:alert(1)"}) {
      services.runInPage(
          "portal", "gwing.send('openExternalBrowser', {url: " + Json(address).dump() +
                        "}); gwing.send('openMiniWebView', {url: " + Json(address).dump() + "})");
    }
    services.runInPage("portal",
                       "gwing.send('openExternalBrowser', {url: 'https://example.org/'})");
    await("the web link", [&] { return !stage.openedLinks().empty(); });
    EXPECT_EQ(stage.openedLinks(), std::vector<std::string>{"https://example.org/"});
    EXPECT_FALSE(player.find("MiniWebViewInternalWidget"));
    EXPECT_THAT(logText(), HasSubstr("the mini web view takes http and https only"));
  });
}

TEST_F(PortalTest, ServesFontsWithRangesOnLoopbackAndNothingElse) {
  playGame([&] {
    openSeason("{}");
    const int port = services.evaluate("portal", "GWING.ENV.assetsPort").get<int>();
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/font/";
    const std::string font =
        os::readFile(stage.kit() / "sdkresources/font/Headline.ttf").value_or("");

    const ProgramResult whole = runProgram({"curl", "-sf", base + "Headline.ttf"});
    EXPECT_EQ(whole.exitCode, 0);
    EXPECT_TRUE(whole.output == font) << whole.output.size() << " bytes";

    const ProgramResult part =
        runProgram({"curl", "-s", "-r", "100-199", "-w", "\n%{http_code}", base + "Headline.ttf"});
    EXPECT_EQ(part.output, font.substr(100, 100) + "\n206");
    const ProgramResult beyond =
        runProgram({"curl", "-s", "-o", "/dev/null", "-w", "%{http_code}", "-r",
                    std::to_string(font.size() + 10) + "-", base + "Headline.ttf"});
    EXPECT_EQ(beyond.output, "200");

    for (const std::string path : {"..%2F..%2Fgsk.ini", "../../gsk.ini", "Missing.ttf"}) {
      const ProgramResult refused = runProgram(
          {"curl", "-s", "--path-as-is", "-o", "/dev/null", "-w", "%{http_code}", base + path});
      EXPECT_EQ(refused.output, "404") << path;
    }
    const std::string listening =
        runProgram({"ss", "-Hltn", "sport = :" + std::to_string(port)}).output;
    EXPECT_THAT(listening, HasSubstr("127.0.0.1:" + std::to_string(port)));
    EXPECT_THAT(listening, Not(HasSubstr("0.0.0.0:" + std::to_string(port))));
  });
}

}  // namespace
}  // namespace gsk::test
