#include "common/qt/web/load_states.h"

#include "common/qt/qt_text.h"
#include "common/qt/web/web_view.h"
#include "tests/common/qt/page_test.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;
using State = LoadStates::State;

struct Window : QWidget {
  explicit Window(const LoadStates::Options& options) {
    view.setWebPage(new WebPage(&view));
    states = new LoadStates(&view, {.loading = &loading, .error = &error}, options);
    connect(states, &LoadStates::stateChanged, [this](State state) {
      if (state != State::Loading) outcomes.push_back(state);
    });
    show();
  }

  /** Takes a step that starts a load, and tells how that ends. */
  State outcomeOf(const std::function<void()>& step) {
    outcomes.clear();
    step();
    await("the end of the load", [&] { return !outcomes.empty(); });
    EXPECT_FALSE(loading.isVisible());
    EXPECT_EQ(error.isVisible(), outcomes[0] == State::Failed);
    EXPECT_EQ(view.isVisible(), outcomes[0] == State::Shown);
    return outcomes[0];
  }
  State load(const std::string& address) {
    return outcomeOf([&] { states->load(toQString(address)); });
  }
  State follow(const QString& address) {
    return outcomeOf([&] { view.page()->runJavaScript("location = '" + address + "'"); });
  }
  State retry() {
    return outcomeOf([&] { states->retry(); });
  }

  WebView view{this};
  QWidget loading{this};
  QWidget error{this};
  LoadStates* states;
  std::vector<State> outcomes;
};

using LoadStatesTest = PageTest;

TEST_F(LoadStatesTest, FailsOnlyForAMissingDocumentAndRetriesThatOne) {
  playPages([&] {
    const Scripted page{.body = "<p>page", .contentType = "text/html"};
    const Scripted missing{.status = 404, .body = "<p>gone", .contentType = "text/html"};
    services.script("/first", page);
    services.script("/missing", missing);
    services.script("/slow", {.action = Scripted::Action::Hold});

    Window window({});
    EXPECT_EQ(window.load(services.http() + "/first"), State::Shown);
    EXPECT_EQ(window.follow("mailto:help@example.com"), State::Shown);
    // A redirect to nowhere leaves the engine on the first page.
    services.script("/second", {.status = 302, .headers = {{"Location", "/second"}}});
    EXPECT_EQ(window.follow("/second"), State::Failed);
    services.script("/second", page);
    EXPECT_EQ(window.retry(), State::Shown);
    EXPECT_EQ(window.view.url().path(), "/second");
    EXPECT_EQ(window.follow("/missing"), State::Failed);

    Window lenient({.showErrorDocuments = true});
    EXPECT_EQ(lenient.load(services.http() + "/missing"), State::Shown);
    EXPECT_EQ(lenient.load(Services::unreachable()), State::Failed);

    Window hasty({.timeout = 200ms});
    EXPECT_EQ(hasty.load(services.http() + "/slow"), State::Failed);
  });
}

}  // namespace
}  // namespace gsk::test
