#include <nlohmann/json.hpp>

#include <mutex>

#include <QTranslator>

#include "common/base/log.h"
#include "common/qt/engine/window_catcher.h"
#include "platform/browser/external_control.h"
#include "platform/os/files.h"
#include "tests/support/page_dialogs.h"
#include "tests/windows/kit/window_test.h"

namespace gsk::test {
namespace {

using namespace browser;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Lt;

class BrowserTest : public WindowTest {
 protected:
  /** Plays `body` with `control` showing the page "outer", whose head ends with `html`. */
  void browse(const std::function<CefControlBase*()>& create, const std::string& html,
              const std::function<void()>& body) {
    serve("outer", html);
    playWindows([&] {
      onUi([&] {
        control = create();
        control->setObjectName("browser");
        QObject::connect(control, &CefControlBase::pageCalled, [&](const PageCallMessage& call) {
          calls.put(call.functionName + "|" + call.argument + "|" + call.extraArgument);
          origins.put(call.origin);
        });
        QObject::connect(control, &CefControlBase::newWindowRequested,
                         [&](const std::string& address) { popups.put(address); });
        control->resize(600, 400);
        control->show();
        control->LoadURL(services.http() + "/outer");
      });
      services.awaitPage("outer");
      body();
      onUi([&] { delete control; });
    });
  }

  void browse(const std::string& html, const std::function<void()>& body) {
    browse([] { return new CefNativeControl; }, html, body);
  }

  void serve(const std::string& page, const std::string& html) {
    services.script("/" + page, {.body = "<script src='/pages/page.js' data-page='" + page +
                                         "'></script>" + html,
                                 .contentType = "text/html; charset=utf-8"});
  }

  Json run(const std::string& script) { return services.evaluate("outer", script); }

  CefControlBase* control = nullptr;
  Inbox<std::string> calls;
  Inbox<std::string> origins;
  Inbox<std::string> popups;
};

TEST_F(BrowserTest, CallsOfEveryFrameArriveInOrderWithTheirTrueOrigin) {
  serve("inner", "<script>reorder('from the frame')</script>");
  browse("<script>loginSuccess('首个\\n\"'); notify('x'); closeWindow('x'); payAction(2)</script>",
         [&] {
           EXPECT_THAT(calls.await(3),
                       ElementsAre("LoginSuccess|首个\n\"|", "closeWindow||", "payAction||"));

           run("document.documentElement.append(Object.assign(document.createElement('iframe'), "
               "{src: '" +
               services.stranger() + "/inner'}))");
           EXPECT_EQ(calls.await(4)[3], "reorder|from the frame|");

           // Nothing that a page can replace is on the way of the origin.
           services.evaluate("inner", "window.origin = '" + services.http() + R"(';
        let seen = false;
        console.debug = () => { seen = true; };
        dispatchEvent(new CustomEvent('castellan-call', {detail: ['page.notify']}));
        SetOrderNum('x'.repeat(300000) + '\ud800');
        hideClose(String(seen)))");
           const auto all = calls.await(6);
           EXPECT_EQ(all[4], "SetOrderNum|" + std::string(300000, 'x') + "\uFFFD|");
           EXPECT_EQ(all[5], "hideClose|false|");
           EXPECT_EQ(origins.await(6)[0], services.http());
           EXPECT_EQ(origins.all()[5], services.stranger());
         });
}

TEST_F(BrowserTest, PolicyKeepsPopupsDialogsAndShortcutsAway) {
  browse(
      R"(<script>keys = []; onkeydown = (e) => { if (!/^(Control|Alt)$/.test(e.key)) keys.push(e.key) }
            </script><a href='/elsewhere?a=%2F' target=_blank style='position:fixed;inset:0'></a>)",
      [&] {
        EXPECT_THAT(run("navigator.userAgent").get<std::string>(), HasSubstr(" REDIZ/4.1.8"));
        EXPECT_EQ(run("alert('a'), [confirm('b'), prompt('c')]").dump(), "[false,null]");

        player.click("browser");
        EXPECT_EQ(popups.next(), services.http() + "/elsewhere?a=%2F");

        for (const char* key : {"F5", "ctrl+a", "alt+Left", "alt+Right", "z"}) player.press(key);
        await("the last key", [&] { return run("keys.includes('z')").get<bool>(); });
        EXPECT_EQ(run("keys").dump(), R"(["z"])");
        EXPECT_TRUE(services.requests("/elsewhere").empty());

        // The developer tools must not take the page's place.
        player.press("ctrl+alt+shift+t");
        player.await("DevTools");
        onUi([&] { control->RunScript("hideClose(location.pathname)"); });
        EXPECT_EQ(calls.next(), "hideClose|/outer|");
        player.closeWindow("DevTools");
        player.awaitGone("DevTools");

        player.click("browser");
        run("onbeforeunload = () => 'stay', 0");
        player.press("ctrl+alt+r");
        services.awaitPage("outer", 2);
      });
}

TEST_F(BrowserTest,
       APagesDialogsAndChoosersAreAnsweredAtOnceAndTheControlCanGoWithOneJustAnswered) {
  serve("outer", "<title>Outer</title>");
  playWindows([&] {
    // The engine logs to the end of the process.
    static std::mutex mutex;
    static std::string lines;
    log::toSink([](log::Level, const log::Place&, std::string_view text) {
      const std::lock_guard lock(mutex);
      lines.append(text).push_back('\n');
    });
    const DialogScene scene{services, player, "outer", "browser", [] {
                              const std::lock_guard lock(mutex);
                              return lines;
                            }};
    // Each control is the only window while it shows.
    onUi([] { QApplication::setQuitOnLastWindowClosed(false); });
    for (const PageDialog& dialog : pageDialogs()) {
      SCOPED_TRACE(dialog.name);
      const int loads = services.pageLoads("outer");
      onUi([&] {
        control = new CefNativeControl;
        control->setObjectName("browser");
        control->resize(600, 400);
        control->show();
        control->LoadURL(services.http() + "/outer");
      });
      services.awaitPage("outer", loads + 1);
      raiseAndAwaitAnswer(dialog, scene);
      onUi([&] { delete control; });
    }
  });
}

/** Qt's texts in another language, as a game may install them: the engine's question whether to
 *  leave a page among them. */
QTranslator* installTranslator(const std::filesystem::path& folder) {
  const auto catalogue = folder / "game_de.ts";
  os::replaceFile(catalogue, R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS><TS version="2.1" language="de"><context><name>QWebEnginePage</name><message>
<source>Are you sure you want to leave this page? Changes that you made may not be saved.</source>
<translation>Diese Seite verlassen? Ihre Änderungen werden vielleicht nicht gespeichert.</translation>
</message></context></TS>)");
  const auto compiled = folder / "game_de.qm";
  EXPECT_EQ(runProgram({"lrelease", "-silent", catalogue, "-qm", compiled}).exitCode, 0);
  auto* translator = new QTranslator(qApp);
  EXPECT_TRUE(translator->load(QString::fromStdString(compiled)));
  QApplication::installTranslator(translator);
  return translator;
}

TEST_F(BrowserTest, APageIsLeftInTheGamesLanguageAndItsOwnConfirmGetsNoWhateverItSays) {
  serve("second", "<a id=back href='/outer'>back</a>");
  browse("<a id=next href='/second'>next</a>", [&] {
    onUi([&] { installTranslator(stage.temp()); });
    const auto objectToBeingLeft = [&](const std::string& page) {
      // The engine ignores going back from a document that is still loading.
      await("the page to load",
            [&] { return services.evaluate(page, "document.readyState") == "complete"; });
      services.evaluate(page,
                        "onbeforeunload = (event) => { event.preventDefault(); "
                        "return 'stay'; }, 0");
      // The engine asks only for a page that the player has used.
      player.click("browser");
    };

    objectToBeingLeft("outer");
    services.clickInPage("outer", "#next");
    services.awaitPage("second");
    objectToBeingLeft("second");
    onUi([&] { control->GoBack(); });
    services.awaitPage("outer", 2);
    objectToBeingLeft("outer");
    onUi([&] { control->LoadURL(services.http() + "/second"); });
    services.awaitPage("second", 2);

    for (const char* question :
         {"Are you sure you want to leave this page? Changes that you made may not be saved.",
          "Diese Seite verlassen? Ihre Änderungen werden vielleicht nicht gespeichert."}) {
      EXPECT_EQ(services.evaluate("second", "confirm(" + Json(question).dump() + ")"), false)
          << question;
    }
    EXPECT_FALSE(player.find(".QMessageBox"));
  });
}

// A page goes on at once after it has its frame left, and a frame can go while it is being left.
TEST_F(BrowserTest, APagesConfirmGetsNoRightAfterAFrameIsLeftOrGoesAndThePageIsLeftWithItsFrames) {
  serve("framed", "");
  serve("moved", "");
  serve("second", "");
  browse("<style>iframe { position: fixed; inset: 0; width: 100%; height: 100% }</style>", [&] {
    constexpr const char* kObject =
        "onbeforeunload = (event) => { event.preventDefault(); return 'stay'; }; ";
    const auto freshFrame = [&](const std::string& script) {
      const int loads = services.pageLoads("framed");
      run("document.getElementById('frame')?.remove(); document.body.append("
          "Object.assign(document.createElement('iframe'), {id: 'frame', src: '/framed'})); 0");
      services.awaitPage("framed", loads + 1);
      services.evaluate("framed", script + "0");
      // The engine asks only for a frame that the player has used.
      player.click("browser");
    };
    const struct {
      const char* name;
      std::string inFrame;
      bool arrives;
    } cases[] = {
        {"left by the page", "", true},
        {"removed while it is being left",
         "addEventListener('beforeunload', () => frameElement.remove()); ", false},
        {"objecting, and asking a confirm of its own meanwhile",
         kObject + std::string("addEventListener('beforeunload', () => "
                               "hideClose(String(confirm('x')))); "),
         true},
    };
    for (const auto& frame : cases) {
      SCOPED_TRACE(frame.name);
      freshFrame(frame.inFrame);
      const int moves = services.pageLoads("moved");
      EXPECT_EQ(run("frame.contentWindow.location = '/moved'; confirm('x')"), false);
      if (frame.arrives) services.awaitPage("moved", moves + 1);
      EXPECT_EQ(run("confirm('x')"), false);
    }
    EXPECT_EQ(calls.next(), "hideClose|false|");

    // The page and its frame both object, and the page has a new frame make a request while it is
    // being left.
    freshFrame(kObject);
    run(kObject +
        std::string("addEventListener('beforeunload', () => document.body.append("
                    "Object.assign(document.createElement('iframe'), {src: '/moved'}))); 0"));
    onUi([&] { control->LoadURL(services.http() + "/second"); });
    services.awaitPage("second");
    EXPECT_EQ(services.evaluate("second", "confirm('x')"), false);
    EXPECT_FALSE(player.find(".QMessageBox"));
  });
}

// Each window that the page opens is a page of the engine until it has an address.
TEST_F(BrowserTest, ABurstOfWindowsStartsAFewProgramsAndHoldsAFewPagesForAShortWhile) {
  browse([] { return new CWebBrowserUIEx(""); }, "",
         [&] {
           const auto catchers = [&] {
             int count = 0;
             onUi([&] {
               for (QObject* child : control->findChildren<QObject*>()) {
                 const auto* catcher = dynamic_cast<WindowCatcher*>(child);
                 count += catcher && !catcher->finished();
               }
             });
             return count;
           };
           const auto openWindows = [&](const std::string& address) {
             run("for (let n = 0; n < 200; ++n) open(" + address + "); 0");
           };

           openWindows("'https://example.org/?n=' + n");
           await("the programs",
                 [&] { return stage.openedLinks().size() >= LinkBurst::kMaxOpened; });
           EXPECT_EQ(stage.openedLinks().size(), size_t{LinkBurst::kMaxOpened});

           const size_t before = residentBytes();
           openWindows("''");
           EXPECT_LE(catchers(), WindowCatcher::kMaxAlive);
           await("the windows without an address to go", [&] { return catchers() == 0; });
           openWindows("''");
           EXPECT_GT(catchers(), 0) << "a page that waited may open windows again";
           onUi([&] {
             QApplication::setQuitOnLastWindowClosed(false);
             delete std::exchange(control, nullptr);
           });
           if (kResidentSizeTellsWhatIsHeld) {
             EXPECT_THAT(residentBytes(), Lt(before + 128 * 1024 * 1024))
                 << before / 1024 / 1024 << " MB";
           }
           EXPECT_EQ(stage.openedLinks().size(), size_t{LinkBurst::kMaxOpened});
         });
}

// Asked for as the page ends loading, before the engine has reported that load's end, which it then
// shares with the failure.
TEST_F(BrowserTest, UntrustedCertificateGetsNoRequest) {
  Inbox<int> failures;
  Inbox<bool> errorStatuses;
  const auto create = [&] {
    auto* created = new CefNativeControl;
    QObject::connect(created, &CefControlBase::pageCalled,
                     [&, created] { created->LoadURL(services.https() + "/secret"); });
    QObject::connect(created, &CefControlBase::loadFailed, [&] { failures.put(1); });
    QObject::connect(created, &CefControlBase::loadEnded,
                     [&](LoadEnd load) { errorStatuses.put(load.httpError); });
    return created;
  };
  browse(create, "<script>onload = () => closeWindow()</script>", [&] {
    failures.next();
    onUi([&] { control->disconnect(); });
    EXPECT_THAT(errorStatuses.all(), ElementsAre(false));
    EXPECT_TRUE(services.requests("/secret").empty());
  });
}

TEST_F(BrowserTest, BridgeCarriesResultsBothWays) {
  browse("", [&] {
    onUi([&] {
      control->bridge().RegisterCppFunction("wrap", [](const std::string& text, const auto& reply) {
        reply(false, "[" + text + "]");
      });
    });
    const auto call = [&](const std::string& name) {
      return run("new Promise((done) => CefJSBridge.call('" + name +
                 "', {a: 1}, (...r) => done(r)))")
          .dump();
    };
    EXPECT_EQ(call("wrap"), R"([false,[{"a":1}]])");
    EXPECT_EQ(call("other"), R"([true,{"message":"Function does not exist."}])");

    Inbox<std::string> results;
    run("CefJSBridge.register('echo', (value) => value)");
    onUi([&] {
      for (const char* parameters : {"7", R"(["'"])"}) {
        control->bridge().CallJsFunction("echo", parameters,
                                         [&](const auto& text) { results.put(text); });
      }
    });
    EXPECT_EQ(results.next(), R"(["'"])");
  });
}

TEST_F(BrowserTest, ExternalObjectChecksArgumentCounts) {
  browse([] { return new CWebBrowserUIEx(""); }, R"(<script>
      external.SetOrderNum(); external.payAction('a', 'b'); external.notify('a'); payAction('a');
      external.loginSuccess('a'); external.reorder('a');
      external.CB_Call_GameSDK('payAction', '{}'); external.CB_Call_GameSDK('w', 'x', 'y', 'z');
      function greet(text) { external.SetPayErrorMsg(text + typeof external.CB_Call_JS) }
      </script>)",
         [&] {
           onUi([&] { static_cast<CWebBrowserUIEx*>(control)->CallJSFunction("greet", "\");"); });
           EXPECT_THAT(calls.await(5), ElementsAre("LoginSuccess|a|", "reorder||", "payAction|{}|",
                                                   "x|y|z", "SetPayErrorMsg|\");undefined|"));
         });
}

}  // namespace
}  // namespace gsk::test
