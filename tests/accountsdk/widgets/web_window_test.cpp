#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineProfile>

#include "accountsdk/core/webview/account_pages.h"
#include "common/base/log.h"
#include "common/qt/qt_text.h"
#include "tests/accountsdk/widgets/widget_fixture.h"
#include "tests/common/qt/page_test.h"

namespace gsk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using zksdk::AccountPages;

using WebWindowTest = PageTest;

TEST_F(WebWindowTest, HearsAndGrantsOnlyTheEntryOriginAndOpensNoLocalFiles) {
  playPages([&] {
    SkinAssist::instance().setSkin(zksdk::zkSdkSkin());
    OverlayStandIn::install();
    // Lines come from any thread that logs, and may come after this body: the sink owns them.
    struct Lines {
      std::mutex mutex;
      std::vector<std::string> lines;
    };
    const auto heard = std::make_shared<Lines>();
    log::toSink([heard](log::Level, const log::Place&, std::string_view text) {
      // The refused addresses and messages; the devices' answers are what the page reads. Run
      // in one process with the picture tests, the game also hears the lines they left unheard.
      if (text.find("refuse") != std::string_view::npos &&
          text.find("asked for") == std::string_view::npos &&
          text.find("a picture") == std::string_view::npos) {
        const std::lock_guard lock(heard->mutex);
        heard->lines.emplace_back(text);
      }
    });
    const auto refusalsSoFar = [heard] {
      const std::lock_guard lock(heard->mutex);
      return heard->lines;
    };
    std::vector<std::string> messages;
    AccountPages& pages = AccountPages::instance();
    pages.setMessageHandler(
        [&](const QString& type, const QString&) { messages.push_back(type.toStdString()); });

    pages.open("file:///etc/hostname", "");
    pages.open("javascript:alert(1)", "");
    EXPECT_EQ(pages.window(), nullptr);

    pages.open(toQString(services.http() + "/pages/zksdk/account.html"), "");
    services.awaitPage("zk-account");
    QPointer<zksdk::QtWebViewInternalWidget> window = pages.window();
    await("the page's title", [&] { return window->title() == "Account security"; });
    EXPECT_EQ(services.evaluate("zk-account", "askForPosition()"), "granted");
    // The library's own profile marks its requests; the engine's shared default stays as it is.
    EXPECT_THAT(services.evaluate("zk-account", "navigator.userAgent"),
                ::testing::EndsWith(" PC/WIN/ZKSDK"));
    EXPECT_THAT(QWebEngineProfile::defaultProfile()->httpUserAgent().toStdString(),
                ::testing::Not(HasSubstr("ZKSDK")));
    services.evaluate("zk-account", "send('webpage_logout', '')");
    services.evaluate("zk-account", "send('webpage_open_external_link', 'file:///etc/passwd')");
    await("the logout", [&] { return !messages.empty(); });

    services.clickInPage("zk-account", "#stranger");
    services.awaitPage("zk-account", 2);
    EXPECT_EQ(services.evaluate("zk-account", "askForPosition()"), "denied");
    services.evaluate("zk-account", "send('webpage_logout', '')");
    await("the refusal", [&] { return refusalsSoFar().size() >= 4; });
    const std::vector<std::string> refusals = refusalsSoFar();
    EXPECT_THAT(messages, ElementsAre("webpage_logout"));
    EXPECT_THAT(refusals[2], HasSubstr("file:"));
    EXPECT_THAT(refusals[3], HasSubstr("webpage_logout"));

    // Opening again reuses the window, and its new address is the entry origin once more.
    pages.open(toQString(services.http() + "/pages/zksdk/account.html"), "");
    services.awaitPage("zk-account", 3);
    EXPECT_EQ(pages.window(), window);
    services.evaluate("zk-account", "send('webpage_logout', '')");
    await("the second logout", [&] { return messages.size() == 2; });
    // A page that fails shows the error page under no title, and its refresh tries it again.
    using State = LoadStates::State;
    const std::string missing = "/pages/zksdk/later.html";
    services.script(missing,
                    {.status = 404, .body = "<title>404</title>", .contentType = "text/html"});
    pages.open(toQString(services.http() + missing), "");
    await("the error page", [&] { return window->loadStates()->state() == State::Failed; });
    EXPECT_EQ(window->title(), "");
    services.script(missing, {.body = "<title>Later</title>", .contentType = "text/html"});
    window->findChild<QPushButton*>("pushButtonPageErrorRefrash")->click();
    await("the page", [&] { return window->loadStates()->state() == State::Shown; });
    await("its title", [&] { return window->title() == "Later"; });

    // From the event loop, as a click would, so that the deferred deletion runs.
    QTimer::singleShot(0, window, &QWidget::close);
    await("the window to go", [&] { return window.isNull(); });
    pages.setMessageHandler(nullptr);
  });
}

}  // namespace
}  // namespace gsk::test
