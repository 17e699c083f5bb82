#include <QLabel>
#include <QPushButton>

#include "accountsdk/core/widgets/game_protocol_widget.h"
#include "tests/accountsdk/widgets/widget_fixture.h"

namespace gsk::test {
namespace {

using ConsentTextsTest = WidgetTest;

template <class Widget>
std::string textOf(const QWidget& dialog, const char* name) {
  const auto* widget = dialog.findChild<Widget*>(name);
  return widget ? widget->text().toStdString() : "(none)";
}

/** Title, cancel and OK as the dialog shows them. */
std::vector<std::string> shownTexts(const QWidget& dialog) {
  return {textOf<QLabel>(dialog, "labelTitle"), textOf<QPushButton>(dialog, "pushbuttonCancel"),
          textOf<QPushButton>(dialog, "pushbuttonOK")};
}

// The texts that N7CoreUI shares come into both of the library's catalogues.
TEST_F(ConsentTextsTest, BothDialogsShowTheSharedTextsInEitherLanguage) {
  const struct {
    const char* language;
    std::vector<std::string> first;
    std::vector<std::string> refusal;
    const char* refusalContent;
  } cases[] = {
      {"zh-cn",
       {"游戏协议条款提示", "拒绝", "同意并继续"},
       {"系统提示", "退出", "重新阅读"},
       "拒绝将退出游戏客户端。"},
      {"en-us",
       {"GAME PRIVACY POLICY NOTICE", "Disagree", "Continue"},
       {"System Notice", "Exit", "Read Again"},
       "You will exit the game if you disagree"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.language);
    zksdk::loadWidgetCatalogue(each.language);
    zksdk::GameProtocolWidget first;
    EXPECT_EQ(shownTexts(first), each.first);
    zksdk::GameProtocolMessageBox refusal;
    EXPECT_EQ(shownTexts(refusal), each.refusal);
    EXPECT_THAT(textOf<QLabel>(refusal, "labelContent"), ::testing::HasSubstr(each.refusalContent));
  }
}

}  // namespace
}  // namespace gsk::test
