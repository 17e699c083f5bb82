#include <QLabel>
#include <QPushButton>

#include "accountsdk/core/widgets/zk_dialog.h"
#include "accountsdk/core/widgets/zk_line_edit.h"
#include "accountsdk/core/widgets/zk_push_button.h"
#include "common/qt/dpi_scale.h"
#include "tests/accountsdk/widgets/widget_fixture.h"

namespace gsk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class SmallScaleTest : public WidgetTest {
 protected:
  SmallScaleTest() : WidgetTest(0.74) {}
};

TEST_F(SmallScaleTest, RoundsHalvesUpAndScalesRectanglesByPositionAndSize) {
  const std::pair<int, int> lengths[] = {{25, 19}, {783, 579}, {142, 105}, {81, 60},
                                         {8, 6},   {-3, -2},   {0, 0}};
  for (const auto& [designed, pixels] : lengths) EXPECT_EQ(dpiScale(designed), pixels) << designed;
  EXPECT_EQ(dpiScale(QRect(10, 10, 100, 100)), QRect(7, 7, 74, 74));
}

TEST_F(SmallScaleTest, LaysTheDialogsTitleBarAndCloseButtonOut) {
  auto* dialog = new zksdk::ZkDialog;
  dialog->initUi();
  dialog->closeButton()->show();
  dialog->resize(1280, 800);
  dialog->show();
  EXPECT_EQ(dialog->content()->width(), 579);
  EXPECT_EQ(dialog->titleBar()->height(), 105);
  const QRect button = dialog->closeButton()->geometry();
  EXPECT_EQ(button.width(), 62);
  EXPECT_EQ(button.height(), 105 - 4);
  EXPECT_EQ(dialog->titleBar()->width() - button.right() - 1, 13);
  dialog->close();
}

TEST_F(SmallScaleTest, KeepsAButtonsInactiveSkinAndTheInputsClearButtonFollowsItsText) {
  zksdk::ZkKeyPushButton key;
  key.setActive(true);
  SkinAssist::instance().fitGameWidth(2560);
  EXPECT_THAT(key.styleSheet().toStdString(), HasSubstr("btn_456x81_inactive_normal.png"));
  EXPECT_THAT(key.styleSheet().toStdString(), HasSubstr("font-size: 24px"));

  QWidget window;
  auto* input = new zksdk::ZkLineEdit(&window);
  auto* other = new QLineEdit(&window);
  window.show();
  input->setError(true);
  input->setText("138");
  EXPECT_TRUE(input->clearButton()->isVisible());  // without the focus too
  input->setFocus();
  await("the focus", [&] { return input->hasFocus(); });
  EXPECT_FALSE(input->hasError());
  EXPECT_THAT(input->styleSheet().toStdString(), Not(HasSubstr("eidt_bg_error")));
  other->setFocus();
  await("the focus to leave", [&] { return !input->hasFocus(); });
  EXPECT_FALSE(input->clearButton()->isVisible());
  input->setFocus();
  await("the focus", [&] { return input->clearButton()->isVisible(); });
  input->clearButton()->click();
  EXPECT_TRUE(input->text().isEmpty());
  EXPECT_FALSE(input->clearButton()->isVisible());
}

}  // namespace
}  // namespace gsk::test
