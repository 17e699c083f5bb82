#include "accountsdk/core/manage/message_assist.h"

#include <memory>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/overlay/overlay_widget.h"
#include "tests/accountsdk/widgets/widget_fixture.h"

namespace gsk::zksdk {
namespace {

/** The overlay's frame, which shows the dialog that the test puts on top. */
class Frame final : public OverlayWidget {
 public:
  QWidget* getCurrentWidget() const override { return current; }
  QWidget* current = nullptr;
};

/** A dialog in the frame with two fields and a button. */
struct Dialog {
  explicit Dialog(Frame& frame)
      : widget(new QWidget(&frame)),
        first(new QLineEdit(widget)),
        second(new QLineEdit(widget)),
        button(new QPushButton(widget)) {}
  QWidget* widget;
  QLineEdit* first;
  QLineEdit* second;
  QPushButton* button;
};

class MessageAssistTest : public test::WidgetTest {
 protected:
  MessageAssistTest() {
    qApp->installEventFilter(&keys);
    frame.resize(400, 300);
    frame.show();
    QApplication::setActiveWindow(&frame);
  }

  /** Whether the filter took the key, as the game would not see it. */
  bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &frame;
    return keys.eventFilter(target, &event);
  }

  MessageAssist& keys = MessageAssist::instance();
  Frame frame;
};

TEST_F(MessageAssistTest, TabEnterAndGamepadServeOnlyTheDialogOnTop) {
  Dialog below(frame);
  Dialog top(frame);
  for (QLineEdit* field : {top.first, top.second}) keys.addTabItem(top.widget, field);
  keys.setFocusWidget(top.widget, top.button);
  keys.addTabItem(below.widget, below.first);
  keys.setFocusWidget(below.widget, below.button);
  int confirmed = 0;
  keys.addGamepadHandler(top.widget, MessageAssist::kConfirm, [&](bool) { ++confirmed; });
  int clicks = 0;
  QObject::connect(top.button, &QPushButton::clicked, [&] { ++clicks; });
  frame.current = top.widget;

  // Enter belongs to the newest default button, below's, which is not on top.
  EXPECT_FALSE(press(Qt::Key_Return));
  keys.removeFocusWidget(below.widget);
  EXPECT_TRUE(press(Qt::Key_Return));
  EXPECT_EQ(clicks, 1);

  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QWidget* focused;
  } kSteps[] = {
      {Qt::Key_Tab, Qt::NoModifier, top.first},    {Qt::Key_Tab, Qt::NoModifier, top.second},
      {Qt::Key_Tab, Qt::NoModifier, top.first},    {Qt::Key_Backtab, Qt::NoModifier, top.second},
      {Qt::Key_Tab, Qt::ShiftModifier, top.first},
  };
  for (const auto& step : kSteps) {
    EXPECT_TRUE(press(step.key, step.modifiers));
    EXPECT_EQ(QApplication::focusWidget(), step.focused);
  }
  // Ctrl+Tab belongs to the game.
  EXPECT_FALSE(press(Qt::Key_Tab, Qt::ControlModifier));

  // A release answers; a press does not.
  EXPECT_FALSE(keys.handleGamepadButton(true, MessageAssist::kConfirm));
  EXPECT_TRUE(keys.handleGamepadButton(false, MessageAssist::kConfirm));
  EXPECT_FALSE(keys.handleGamepadButton(false, MessageAssist::kBack));
  EXPECT_EQ(confirmed, 1);

  frame.current = below.widget;
  EXPECT_FALSE(keys.handleGamepadButton(false, MessageAssist::kConfirm));
  EXPECT_TRUE(press(Qt::Key_Tab));
  EXPECT_EQ(QApplication::focusWidget(), below.first);
  frame.current = nullptr;
  EXPECT_FALSE(press(Qt::Key_Tab));
  EXPECT_FALSE(press(Qt::Key_Return));
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(clicks, 1);

  for (QWidget* dialog : {top.widget, below.widget}) {
    keys.removeTabItems(dialog);
    keys.removeFocusWidget(dialog);
    keys.removeGamepadHandlers(dialog);
  }
}

TEST_F(MessageAssistTest, TabMovesOnInTheShownChainThatHoldsTheFocus) {
  Dialog dialog(frame);
  for (QLineEdit* field : {dialog.first, dialog.second}) keys.addTabItem(dialog.widget, field);
  // A page inside the dialog, registered later with a chain of its own.
  auto* page = new QWidget(dialog.widget);
  auto* pageField = new QLineEdit(page);
  keys.addTabItem(page, pageField);
  frame.current = dialog.widget;

  EXPECT_TRUE(press(Qt::Key_Tab));
  EXPECT_EQ(QApplication::focusWidget(), pageField) << "no focus: the newest shown chain";
  dialog.first->setFocus();
  for (QWidget* focused : {dialog.second, dialog.first}) {
    EXPECT_TRUE(press(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), focused);
  }
  for (QWidget* owner : {page, dialog.widget}) keys.removeTabItems(owner);
}

TEST_F(MessageAssistTest, EntriesOfADialogThatIsGoneAreFreed) {
  const auto held = std::make_shared<int>(0);
  const auto registerAll = [&](Dialog& dialog) {
    keys.addGamepadHandler(dialog.widget, MessageAssist::kBack, [held](bool) { ++*held; });
    keys.addInputHandler(dialog.first, [held](bool) { ++*held; });
    keys.addTabItem(dialog.widget, dialog.first);
    keys.setFocusWidget(dialog.widget, dialog.button);
  };
  // One dialog forgets itself as it goes, as the library's do; the other does not.
  auto* tidy = new Dialog(frame);
  registerAll(*tidy);
  QObject::connect(tidy->widget, &QObject::destroyed, [widget = tidy->widget] {
    MessageAssist& keys = MessageAssist::instance();
    keys.removeGamepadHandlers(widget);
    keys.removeTabItems(widget);
    keys.removeFocusWidget(widget);
  });
  auto* careless = new Dialog(frame);
  registerAll(*careless);
  frame.current = careless->widget;
  EXPECT_TRUE(keys.handleGamepadButton(false, MessageAssist::kBack));
  EXPECT_EQ(*held, 1);
  EXPECT_EQ(held.use_count(), 5);

  frame.current = nullptr;
  for (Dialog* dialog : {tidy, careless}) {
    delete dialog->widget;
    delete dialog;
  }
  // The next registration drops what the careless dialog left.
  Dialog next(frame);
  registerAll(next);
  EXPECT_EQ(held.use_count(), 3) << "a handler of a dialog that is gone is still held";
  keys.removeGamepadHandlers(next.widget);
  keys.removeInputHandler(next.first);
  keys.removeTabItems(next.widget);
  keys.removeFocusWidget(next.widget);
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_FALSE(press(Qt::Key_Tab));
  EXPECT_FALSE(press(Qt::Key_Return));
  EXPECT_FALSE(keys.handleGamepadButton(false, MessageAssist::kBack));
}

}  // namespace
}  // namespace gsk::zksdk
