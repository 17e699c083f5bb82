#include <mutex>

#include "common/base/log.h"
#include "common/qt/qt_text.h"
#include "common/qt/web/web_page.h"
#include "common/qt/web/web_view.h"
#include "tests/common/qt/page_test.h"
#include "tests/support/counted_lines.h"

namespace gsk::test {
namespace {

using AlertBurstTest = PageTest;

TEST_F(AlertBurstTest, PageSpinningOnAlertLeavesOneLineAndItsCount) {
  playPages([&] {
    static std::mutex mutex;
    static std::vector<std::string> lines;
    log::toSink([](log::Level, const log::Place&, std::string_view text) {
      const std::lock_guard lock(mutex);
      lines.emplace_back(text);
    });

    constexpr int kAlerts = 100;
    services.script("/spin", {.body = "<script>for (let i = 0; i < " + std::to_string(kAlerts) +
                                      "; ++i) alert('again');</script>",
                              .contentType = "text/html"});
    WebView view;
    view.setWebPage(new WebPage(&view));
    view.load(toQString(services.http() + "/spin"));

    Occurrences answered;
    await("every alert in the log", [&] {
      const std::lock_guard lock(mutex);
      answered = occurrencesIn(lines,
                               "^a page of http://[^ ]+ asked for an alert; dismissed without "
                               "asking the player");
      return answered.all == kAlerts;
    });
    EXPECT_EQ(answered.written, 1u);
  });
}

}  // namespace
}  // namespace gsk::test
