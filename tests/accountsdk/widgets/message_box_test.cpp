#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "accountsdk/core/widgets/zk_message_box.h"
#include "accountsdk/core/widgets/zk_push_button.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/skin/language.h"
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
