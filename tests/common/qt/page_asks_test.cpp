// What a page asks of the player that the kit does not grant is refused at once, so that the
// page's promise settles instead of waiting for a question nobody is shown.

#include <QMouseEvent>
#include <QWebEngineProfile>

#include "common/qt/qt_text.h"
#include "common/qt/web/web_view.h"
#include "tests/common/qt/page_test.h"

namespace gsk::test {
namespace {

// A click anywhere asks for both, as a page's own button would: the engine takes a request for the
// full screen only from a player's gesture.
constexpr char kAskingPage[] = R"(<body style="margin:0"><div id="all"
  style="width:100vw;height:100vh"></div><script>
  window.answers = {};
  const settle = (name) => [() => answers[name] = 'granted', () => answers[name] = 'refused'];
  all.onclick = () => {
    answers.clicked = true;
    document.documentElement.requestFullscreen().then(...settle('fullscreen'));
    Notification.requestPermission().then(answer => answers.notification = answer,
                                          () => answers.notification = 'failed');
  };
  </script>)";

using PageAsksTest = PageTest;
using namespace std::chrono_literals;

/** Ample for an answer that needs nobody, on a loaded machine. */
constexpr auto kAtOnce = 10s;

QString answersOf(QWebEnginePage& page) {
  static QString answers;
  answers.clear();
  page.runJavaScript("JSON.stringify(window.answers || {})",
                     [](const QVariant& value) { answers = value.toString(); });
  await("the page's answers", [] { return !answers.isEmpty(); });
  return answers;
}

void click(QWebEngineView& view) {
  QWidget* input = view.focusProxy();
  ASSERT_NE(input, nullptr);
  const QPoint middle = input->rect().center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, middle, input->mapToGlobal(middle), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(input, &event);
  }
}

/** The pages of the libraries, which grant their entry origin some devices and neither of these,
 *  and the bare base that the launcher's pages stand on. */
enum class Road { EntryOrigin, AnotherOrigin, BarePage };

TEST_F(PageAsksTest, TheFullScreenAndNotificationsAreRefusedAtOnceOnEveryRoad) {
  playPages([&] {
    services.script("/asking", {.body = kAskingPage, .contentType = "text/html"});
    const QUrl address(toQString(services.http() + "/asking"));
    for (const Road road : {Road::EntryOrigin, Road::AnotherOrigin, Road::BarePage}) {
      SCOPED_TRACE(static_cast<int>(road));
      WebView kitView;
      QWebEngineView bareView;
      QWebEngineView& view = road == Road::BarePage ? bareView : kitView;
      if (road == Road::BarePage) {
        bareView.setPage(new QuietPage(QWebEngineProfile::defaultProfile(), &bareView));
      } else {
        kitView.setWebPage(new WebPage(&kitView));
      }
      view.resize(400, 300);
      view.show();
      bool loaded = false;
      QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool ok) { loaded = ok; });
      road == Road::EntryOrigin ? kitView.webPage()->loadEntry(address) : view.load(address);
      await("the asking page", [&] { return loaded && view.focusProxy() != nullptr; });

      click(view);
      QString answers;
      waitUntil(
          [&] {
            answers = answersOf(*view.page());
            return answers.contains("fullscreen") && answers.contains("notification");
          },
          kAtOnce);
      EXPECT_EQ(answers.toStdString(),
                R"({"clicked":true,"fullscreen":"refused","notification":"denied"})");
      EXPECT_FALSE(view.isFullScreen());
    }
  });
}

}  // namespace
}  // namespace gsk::test
