#include "launcher/web/message_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace gsk::launcher {
namespace {

constexpr QSize kButtonSize(150, 42);
constexpr int kWidthPerButton = 166;

}  // namespace

CMessageBox::CMessageBox(const Contents& contents)
    : Dialog("messagebox.xml"), title_(contents.title), answer_(contents.defaultIndex) {
  setWindowSize(contents.size);
  control<QLabel>("title")->setText(QString::fromStdString(contents.title));
  control<QTextEdit>("content")->setPlainText(QString::fromStdString(contents.text));

  const int count = static_cast<int>(contents.captions.size());
  control("operator")->setFixedWidth(kWidthPerButton * count);
  for (int index = 0; index < count; ++index) addButton(index, contents.captions[index]);
}

void CMessageBox::addButton(int index, const std::string& caption) {
  QWidget* row = control("operator");
  if (!row->layout()) (new QHBoxLayout(row))->setContentsMargins({});

  const std::string name = "btn_" + std::to_string(index);
  auto* button = new QPushButton(QString::fromStdString(caption));
  button->setObjectName(QString::fromStdString(name));
  button->setProperty("look", index == answer_ ? "MsgBox_Button_Default" : "MsgBox_Button_Normal");
  button->setFixedSize(kButtonSize);
  row->layout()->addWidget(button);
  onClick(name.c_str(), [this, index] {
    answer_ = index;
    finish();
  });
}

int CMessageBox::DoModal(skin::WindowId owner) {
  runModal({.owner = owner, .title = title_, .windowClass = "MessageBox"});
  return answer_;
}

CMessageDlg::CMessageDlg(Skin look, const std::string& message)
    : Dialog(look == Skin::Native ? "nativeMegbox.xml" : "messagedlg.xml") {
  control<QTextEdit>("labmessage")->setPlainText(QString::fromStdString(message));
  onClick("btn_close", [this] { finish(); });
}

}  // namespace gsk::launcher
