#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "accountsdk/core/widgets/zk_message_box.h"
#include "accountsdk/core/widgets/zk_push_button.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/skin/language.h"
#include "platform/overlay/trellis.h"
#include "sandbox/stage/plain_game.h"
#include "tests/accountsdk/widgets/widget_fixture.h"

namespace gsk::test {
namespace {

using ::testing::ElementsAre;
using zksdk::MessageBoxEvent;
using zksdk::ZkMessageBoxEx;

class MessageBoxTest : public WidgetTest {
 protected:
  /** Shows a box and returns what happened by the time showMessageBox returned. */
  std::vector<std::string> run(ZkMessageBoxEx* box, const std::function<void()>& whileShown,
                               bool closeOnClick = true) {
    std::vector<std::string> log;
    QObject::connect(box, &ZkMessageBoxEx::msgBoxEvent, [&](MessageBoxEvent event) {
      log.push_back("signal " + std::to_string(event));
    });
    QTimer::singleShot(0, whileShown);
    box->showMessageBox(
        "Title", "Content", "Cancel", "Confirm",
        [&](MessageBoxEvent event) { log.push_back("callback " + std::to_string(event)); },
        closeOnClick);
    log.push_back("returned");
    return log;
  }
};

TEST_F(MessageBoxTest, EachButtonCallsBackSignalsClosesAndEndsTheLoop) {
  using Button = QPushButton* (*)(ZkMessageBoxEx&);
  const std::pair<Button, const char*> buttons[] = {
      {[](ZkMessageBoxEx& box) -> QPushButton* { return box.rightButton(); }, "0"},
      {[](ZkMessageBoxEx& box) -> QPushButton* { return box.leftButton(); }, "1"}};
  for (const auto& [button, event] : buttons) {
    QPointer<ZkMessageBoxEx> box = new ZkMessageBoxEx;
    const auto log = run(box, [&] { button(*box)->click(); });
    EXPECT_THAT(log, ElementsAre(std::string("callback ") + event, std::string("signal ") + event,
                                 "returned"));
    await("the box to go", [&] { return box.isNull(); });
  }
}

TEST_F(MessageBoxTest, WithoutCloseOnClickTheBoxStaysUntilTheCallbackClosesIt) {
  QPointer<ZkMessageBoxEx> box = new ZkMessageBoxEx;
  int clicks = 0;
  const auto log = run(
      box,
      [&] {
        box->rightButton()->click();
        ++clicks;
        EXPECT_TRUE(box && box->isVisible());
        box->leftButton()->click();
        box->close();
      },
      false);
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(log, ElementsAre("callback 0", "signal 0", "callback 1", "signal 1", "returned"));
}

TEST_F(MessageBoxTest, AnOuterBoxThatClosesFirstEndsItsLoopOnceTheInnerOneHasEnded) {
  QPointer<ZkMessageBoxEx> outer = new ZkMessageBoxEx;
  QPointer<ZkMessageBoxEx> inner = new ZkMessageBoxEx;
  std::vector<std::string> order;
  const auto log = run(outer, [&] {
    QTimer::singleShot(0, [&] {
      outer->close();
      QTimer::singleShot(0, [&] { inner->rightButton()->click(); });
    });
    inner->showMessageBox("Inner", "Content", "Cancel", "Confirm", {}, true);
    // Not earlier, when the outer box closed.
    order.push_back(inner && inner->isVisible() ? "inner returned while shown" : "inner returned");
  });
  order.push_back("outer returned");
  EXPECT_THAT(order, ElementsAre("inner returned", "outer returned"));
  EXPECT_TRUE(OverlayStandIn::loops().empty());
}

TEST_F(MessageBoxTest, TitlesArePlainTextAndLinksAreSignalledBeforeTheyOpen) {
  auto* box = new zksdk::ZkMessageBox;
  box->initUi();
  box->setTitle("<b>plain</b>");
  box->setContent(fillRichText("<a href='https://example.com/%1'>%2</a>", {"a", "<i>x</i>"}));
  std::vector<QString> opened;
  QObject::connect(box, &zksdk::ZkMessageBox::singalsOpenUrl,
                   [&](const QString& url) { opened.push_back(url); });
  emit box->contentLabel()->linkActivated("javascript:alert(1)");
  EXPECT_THAT(opened, ElementsAre("javascript:alert(1)"));
  const auto labels = box->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
    return label->text() == "<b>plain</b>" && label->textFormat() == Qt::PlainText;
  }));
  EXPECT_EQ(box->contentLabel()->text(),
            "<a href='https://example.com/a'>&lt;i&gt;x&lt;/i&gt;</a>");
  box->close();
}

/** Boxes over a game, through the overlay itself. Each is shown from within the run of the one
 *  before; the returns of their runs and their clicks arrive here. */
class BoxesOverTheGameTest : public StagedTest {
 protected:
  BoxesOverTheGameTest() {
    zksdk::zkOverlay() = {addWidget_Trellis, startRunMainWnd_Trellis, stopRunMainWnd_Trellis};
  }

  static void showBoxes(size_t count) {
    for (size_t index = 0; index < count; ++index) boxes.emplace_back();
    workAsynPluginThread_Trellis([] {
      SkinAssist::instance().setSkin(zksdk::zkSdkSkin());
      showBox(0);
    });
  }

  static void showBox(size_t index) {
    if (index == boxes.size()) return;
    auto* box = new ZkMessageBoxEx;
    boxes[index] = box;
    QTimer::singleShot(0, [index] { showBox(index + 1); });
    box->showMessageBox("Title", "Content", "Cancel", "Confirm", [index](MessageBoxEvent event) {
      events.put("box " + std::to_string(index) + " button " + std::to_string(event));
    });
    events.put("box " + std::to_string(index) + " returned");
  }

  static size_t boxesAlive(PlainGame& game) {
    size_t alive = 0;
    game.onUiThread([&] { alive = std::ranges::count_if(boxes, [](auto& box) { return box; }); });
    return alive;
  }
  static size_t boxesShown(PlainGame& game) {
    size_t shown = 0;
    game.onUiThread([&] {
      shown = std::ranges::count_if(boxes, [](auto& box) { return box && box->isVisible(); });
    });
    return shown;
  }

  static inline Inbox<std::string> events;
  static inline std::vector<QPointer<ZkMessageBoxEx>> boxes;
};

// The overlay's end hides every widget; a box whose run it ended must not linger, hidden and alive.
TEST_F(BoxesOverTheGameTest, EachRunReturnsOnceAndEveryBoxGoesHoweverTheRunsEnd) {
  enum class End { CloseTop, ClickTop, Uninit, GameExits };
  struct Case {
    End end;
    size_t boxes;
    /** With those that the ending left open closed afterwards. */
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {End::CloseTop, 1, {"box 0 returned"}},
      {End::ClickTop, 2, {"box 1 button 0", "box 1 returned", "box 0 returned"}},
      {End::Uninit, 1, {"box 0 returned"}},
      {End::Uninit, 2, {"box 1 returned", "box 0 returned"}},
      {End::GameExits, 2, {}},
  };
  for (const auto& [end, count, expected] : cases) {
    play([&] {
      PlainGame game(stage);
      init_Trellis(game.handle(), nullptr, nullptr, nullptr, nullptr);
      showBoxes(count);
      await("the boxes", [&] { return boxesShown(game) == count; });
      switch (end) {
        case End::CloseTop:
          game.onUiThread([] { boxes.back()->close(); });
          break;
        case End::ClickTop:
          game.onUiThread([] { boxes.back()->rightButton()->click(); });
          break;
        case End::Uninit:
          exit_Trellis();  // as ZkSdkUnInit ends the overlay
          break;
        case End::GameExits:
          return;
      }
      await("the top box to go", [&] { return boxesAlive(game) < count; });
      game.onUiThread([] {
        for (const auto& box : boxes) {
          if (box) box->close();
        }
      });
      events.await(expected.size());
      await("every box to go", [&] { return boxesAlive(game) == 0; });
      game.onUiThread([] {});
      EXPECT_EQ(events.all(), expected);
    });
  }
}

class SmallMessageBoxTest : public WidgetTest {
 protected:
  SmallMessageBoxTest() : WidgetTest(0.74) {}
};

TEST_F(SmallMessageBoxTest, KeepsItsFirstShadowAndSizesUntilTheScaleChanges) {
  auto* box = new zksdk::ZkMessageBox;
  box->initUi();
  auto* panel = box->findChild<QWidget*>("wholewidget");
  auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(panel->graphicsEffect());
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->blurRadius(), 18);                                  // 24 scaled
  EXPECT_EQ(box->contentLabel()->parentWidget()->maximumWidth(), 785);  // 1061 scaled
  EXPECT_THAT(box->contentLabel()->styleSheet().toStdString(),
              ::testing::HasSubstr("font-size: 18px"));
  SkinAssist::instance().fitGameWidth(2560);
  EXPECT_EQ(shadow->blurRadius(), 30);
  EXPECT_EQ(box->contentLabel()->parentWidget()->maximumWidth(), 1061);
  box->close();
}

}  // namespace
}  // namespace gsk::test
