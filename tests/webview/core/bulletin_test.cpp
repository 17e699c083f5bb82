// Bulletins: the red dots and their pushes, the signed configuration, and one result for each
// opening, however it ends.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QThread>
#include <QThreadPool>

#include "common/base/config_files.h"
#include "platform/os/descriptor.h"
#include "platform/os/files.h"
#include "platform/overlay/trellis.h"
#include "tests/webview/glasswing_test.h"

namespace gsk::test {
namespace {

constexpr char kInfoPath[] = "/bulletin/v2/info";
constexpr char kPagePath[] = "/pages/glasswing/bulletin.html";
constexpr char kWindow[] = "QtWebViewInternalWidget";
constexpr std::string_view kTimeout = "Reddot request timeout";

class BulletinTest : public GlasswingTest {
 protected:
  std::string dot(const char* type) {
    const char* state = GW(BulletinSDK_GetRedDotState)(type);
    const std::string text = state;
    GW(GlasswingNativeStringFree)(state);
    return text;
  }

  void awaitDot(const char* type, const std::string& state) {
    await("the red dot " + state, [&] { return dot(type) == state; });
  }

  void push(const std::string& topic) {
    services.post("/sandbox/notifications/push",
                  Json({{"topic", topic}, {"message", compactJson({{"type", topic}})}}).dump());
  }

  void openNews(GlasswingStringCallback onResult) {
    GW(BulletinSDK_OpenBulletin)("news", onResult);
  }

  void readEveryNews() {
    player.await(std::string(kWindow) + " > webEngineView");
    player.awaitGone("LoadingAnimationContainer");
    services.clickInPage("bulletin", "#patch-2-4");
  }
};

/** A host that takes connections and never answers. */
class SilentHost {
 public:
  SilentHost() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (::bind(socket_.get(), generic, size) != 0 || ::listen(socket_.get(), 16) != 0 ||
        ::getsockname(socket_.get(), generic, &size) != 0) {
      throw StepFailure("cannot listen on loopback");
    }
    port_ = ntohs(address.sin_port);
  }

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  os::Descriptor socket_;
  int port_ = 0;
};

constexpr char kUnread[] = R"({"showPopup":false,"showRedDot":true})";
constexpr char kRead[] = R"({"showPopup":false,"showRedDot":false})";

// Qt takes the first thread that makes one of its objects for one of its own, even for its main
// thread, and such an object then belongs to a thread where no event loop of Qt's runs.
TEST_F(BulletinTest, TheStartMakesNoObjectOfQtOnTheGamesThread) {
  playGame([&] {
    Inbox<bool> ownedByTheUiThread;
    GSK_ENTRY(stage.load("Trellis"), workAsynPluginThread_Trellis)
    ([&] {
      ownedByTheUiThread.put(QThreadPool::globalInstance()->thread() == QThread::currentThread());
    });
    EXPECT_TRUE(ownedByTheUiThread.next()) << "the pool that reads the trusted roots";
    awaitDot("news", kUnread);
  });
}

// The notification library subscribes over the network, here to a host that never answers: each
// subscription gives up after its own five seconds, which the start does not wait for.
TEST_F(BulletinTest, TheStartWaitsForNoSubscription) {
  const SilentHost notifications;
  stage.set("hosts", "notification", notifications.address());
  playGame([&] {
    EXPECT_THAT(logText(), Not(HasSubstr("NotificationSubscribe failed")));
    awaitDot("news", kUnread);
  });
}

TEST_F(BulletinTest, APushedChangeReachesTheListenerAtTheNextTickAndThreePushesAskOnce) {
  playGame(
      [&] {
        GW(BulletinSDK_RegisterBulletinEventListener)(onText<'e'>);
        awaitDot("news", kUnread);
        EXPECT_EQ(dot("unknown"), kRead);
        await("the subscription", [&] {
          return services.get("/sandbox/notifications").find("Bulletin_1") != std::string::npos;
        });

        // Everything read elsewhere: the service now says there is nothing new.
        const size_t asked = services.requests(kInfoPath).size();
        services.script(kInfoPath, {.body = R"({"code":0,"data":{"key":"sample_1","type":1,)"
                                            R"("popupVersion":0,"onlineList":[]}})"});
        for (int count = 0; count < 3; ++count) push("Bulletin_1");
        awaitDot("news", kRead);
        EXPECT_EQ(services.requests(kInfoPath).size(), asked + 1);
        EXPECT_TRUE(results.all().empty());

        EXPECT_EQ(GW(GlasswingTickEvent)(), 0);
        EXPECT_EQ(results.await(1),
                  std::vector<std::string>{
                      R"(e:{"data":{"showPopup":false,"showRedDot":false,"target":"news"},)"
                      R"("eventCode":0})"});
        // A push for another topic asks nothing.
        push("Bulletin_9");
        GW(BulletinSDK_RequestPopupAndRedDot)("news");
        services.awaitRequests(kInfoPath, asked + 2);
        EXPECT_EQ(services.requests(kInfoPath).size(), asked + 2);
      },
      {.tickEveryFrame = false});
}

// A game, or whatever calls through the host, may change the server many times a second. "news"
// is asked for by the game, "events" whenever the server changes.
TEST_F(BulletinTest, ABurstOfAsksWhileAQueryIsOutMakesOneMoreWithTheLastSettings) {
  const auto queries = [&](const char* type) {
    std::vector<SeenRequest> own = services.requests(kInfoPath);
    std::erase_if(own,
                  [&](const SeenRequest& query) { return query.parameters.at("type") != type; });
    return own;
  };
  const auto held = [&](const char* type) {
    return std::ranges::count_if(queries(type),
                                 [](const SeenRequest& query) { return query.status == 0; });
  };
  // The kit gives up on a query after its time limit and then sends the one that is due.
  const auto timeouts = [&] {
    const std::string log = logText();
    long count = 0;
    for (size_t at = log.find(kTimeout); at != std::string::npos; at = log.find(kTimeout, at + 1))
      ++count;
    return count;
  };
  playGame([&] {
    awaitDot("news", kUnread);
    // The start asks once for each type, and one still on its way would be held beside the one
    // that the burst makes.
    await("the start's queries to be answered", [&] {
      return !queries("1").empty() && !queries("2").empty() &&
             std::ranges::none_of(services.requests(kInfoPath),
                                  [](const SeenRequest& query) { return query.status == 0; });
    });
    const size_t before = queries("1").size() + queries("2").size();
    services.script(kInfoPath, {.action = Scripted::Action::Hold});
    constexpr int kChanges = 100;
    for (int change = 1; change <= kChanges; ++change) {
      GW(GlasswingSetServer)(("s" + std::to_string(change)).c_str());
      GW(BulletinSDK_RequestPopupAndRedDot)("news");
    }
    await("a held query of each type", [&] { return held("1") >= 1 && held("2") >= 1; });
    // Each ask has reached the UI thread once a later task has run there.
    game->onUiThread([] {});
    EXPECT_LE(queries("1").size() + queries("2").size(), before + 2 + timeouts());

    const size_t news = queries("1").size();
    const size_t events = queries("2").size();
    services.release(kInfoPath);
    // "news" is asked for once more, after its held query, unless a query given up meanwhile made
    // that one already; it carries no server.
    const auto oneMoreNews = [&] {
      const std::vector<SeenRequest> own = queries("1");
      return timeouts() > 0 || (own.size() > news && own.back().status != 0);
    };
    await("the last server to be asked for, and the last news", [&] {
      const std::vector<SeenRequest> own = queries("2");
      return own.back().parameters.at("server") == "s100" && own.back().status != 0 &&
             oneMoreNews();
    });
    game->onUiThread([] {});
    EXPECT_LE(queries("1").size(), news + 1);
    EXPECT_LE(queries("2").size(), events + 1);
    EXPECT_EQ(held("1") + held("2"), 0);
    EXPECT_EQ(dot("news"), kUnread);
  });
}

TEST_F(BulletinTest, ATamperedConfigurationIsRefused) {
  const SignedFilePair files = kBulletinConfig.in(stage.kit());
  std::string bytes = os::readFile(files.data).value();
  bytes[bytes.size() / 2] ^= 1;
  ASSERT_TRUE(os::replaceFile(files.data, bytes));
  playGame([&] {
    openNews(onText<'n'>);
    EXPECT_EQ(results.next(), R"(n:{"code":1,"errorCode":0})");
    EXPECT_EQ(dot("news"), kRead);
    EXPECT_THAT(logText(), HasSubstr("The config data is tampered!"));
    EXPECT_TRUE(services.requests(kInfoPath).empty());
  });
}

TEST_F(BulletinTest, TakesTextThatIsNotUtf8WithoutHarm) {
  playGame([&] {
    GW(GlasswingSetServer)("s\xff\xfe\x80");
    GW(GlasswingSetPlayerToken)("\xc3\x28");
    GW(GlasswingSetLanguage)("\xe2\x82");
    GW(BulletinSDK_RequestPopupAndRedDot)("\xf0\x28\x8c\x28");
    EXPECT_EQ(dot("\xff"), kRead);
    // The new server's red dots are asked for, with the server's bytes as they are.
    await("the new server's red dots", [&] {
      const auto asked = services.requests(kInfoPath);
      return std::ranges::any_of(asked, [](const SeenRequest& request) {
        return request.target.find("&server=s%FF%FE%80") != std::string::npos;
      });
    });

    openNews(onText<'n'>);
    readEveryNews();
    GW(BulletinSDK_CloseBulletin)();
    EXPECT_EQ(results.next(), R"(n:{"code":0})");
  });
}

TEST_F(BulletinTest, ReadNewsStaysReadAfterARestartFromAnotherFolder) {
  playGame([&] {
    GW(BulletinSDK_RegisterBulletinEventListener)(onText<'e'>);
    awaitDot("news", kUnread);
    openNews(onText<'n'>);
    readEveryNews();
    EXPECT_EQ(results.next(),
              R"(e:{"data":{"showPopup":false,"showRedDot":false,"target":"news"},"eventCode":0})");
    services.clickInPage("bulletin", "#close");
    EXPECT_EQ(results.next(), R"(n:{"code":0})");
    player.awaitGone(kWindow);
  });

  const auto elsewhere = stage.home() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  playGame(
      [&] {
        openNews(onText<'m'>);
        readEveryNews();
        // The page marks what the library says is unread.
        const Json unread = services.evaluate(
            "bulletin", "[...document.querySelectorAll('#list > button.unread')].length");
        EXPECT_EQ(unread, 0);
        EXPECT_EQ(dot("news"), kRead);
      },
      {.workingFolder = elsewhere});
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

/** How an opening can end, and what the game hears of it. */
struct Ending {
  const char* name;
  std::function<void()> play;
  std::string result;
  /** Of the results that it gives, the last is `result`. */
  size_t count = 1;
};

TEST_F(BulletinTest, EachOpeningGivesOneResultAndLeavesNothingOver) {
  const auto open = [this] { openNews(onText<'n'>); };
  const auto closeTwice = [=, this] {
    open();
    readEveryNews();
    GW(BulletinSDK_CloseBulletin)();
    GW(BulletinSDK_CloseBulletin)();
  };
  const auto closeBeforeReady = [=, this] {
    services.script(kPagePath, {.action = Scripted::Action::Hold});
    open();
    player.await("LoadingAnimationContainer");
    GW(BulletinSDK_CloseBulletin)();
    services.release(kPagePath);
  };
  const auto serving = [=, this](const Scripted& page) {
    return [=, this] {
      services.script(kPagePath, page);
      open();
    };
  };
  const Scripted quiet{.body = "<title>Quiet</title>", .contentType = "text/html", .times = 1};
  const Scripted gone{.status = 404, .body = "gone", .contentType = "text/plain", .times = 1};
  const Scripted hasty{.body =
                           "<script src='qrc:///qtwebchannel/qwebchannel.js'></script>"
                           "<script src='gwing.js'></script>"
                           "<script>gwing.send('ready'); gwing.send('close')</script>",
                       .contentType = "text/html",
                       .times = 1};
  const auto openTwice = [=, this] {
    open();
    GW(BulletinSDK_OpenBulletin)("news", onText<'x'>);
    const std::string refusal = R"(x:{"code":1,"errorCode":1,"msg":"Bulletin is already opened."})";
    await("the refusal", [&] { return testing::Value(results.all(), testing::Contains(refusal)); });
    readEveryNews();
    GW(BulletinSDK_CloseBulletin)();
  };

  const Ending endings[] = {
      {"closed twice", closeTwice, R"(n:{"code":0})"},
      {"closed before it was ready", closeBeforeReady, R"(n:{"code":0})"},
      {"never ready", serving(quiet), R"(n:{"code":1,"errorCode":3})"},
      {"an error status", serving(gone), R"(n:{"code":1,"errorCode":2})"},
      {"ready and closed at once", serving(hasty), R"(n:{"code":0})"},
      {"opened again while open", openTwice, R"(x:{"code":0})", 2},
  };
  playGame([&] {
    // The first opening comes while the page is still being preloaded.
    size_t heard = 0;
    const auto results = [&] {
      std::vector<std::string> own;
      for (const std::string& result : test::results.all()) {
        if (!result.starts_with("e:")) own.push_back(result);
      }
      return own;
    };
    for (const Ending& ending : endings) {
      SCOPED_TRACE(ending.name);
      ending.play();
      player.awaitGone(kWindow);
      player.awaitGone("LoadingAnimationContainer");
      heard += ending.count;
      await("the result", [&] { return results().size() >= heard; });
      EXPECT_EQ(results().back(), ending.result);
      // Nothing reported twice or late: the next opening would see it.
      EXPECT_EQ(results().size(), heard);
    }
  });
}

}  // namespace
}  // namespace gsk::test
