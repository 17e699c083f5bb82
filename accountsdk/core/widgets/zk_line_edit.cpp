#include "accountsdk/core/widgets/zk_line_edit.h"

#include <QPushButton>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/styles.h"

namespace gsk::zksdk {
namespace {

constexpr int kHeight = 81;
constexpr int kFontSize = 24;
constexpr int kClearWidth = 44;
constexpr int kClearRightMargin = 28;

QString normalStyle() {
  const QString normal = skinImage("common/edit_bg_normal.png");
  const QString hover = skinImage("common/edit_bg_hover.png");
  const QString look = R"(image: url("%1");background-color: transparent;border:none;)";
  return QString("QLineEdit{%1font-size: %3px;}QLineEdit:hover{%2}QLineEdit:focus{%2}")
      .arg(QString(look).arg(normal), QString(look).arg(hover),
           QString::number(dpiScale(kFontSize)));
}

QString errorStyle() {
  return QString(
             R"(QLineEdit{border-image: url("%1");background-color: transparent;font-size: %2px;})")
      .arg(skinImage("common/eidt_bg_error.png"))
      .arg(dpiScale(kFontSize));
}

}  // namespace

ZkLineEdit::ZkLineEdit(QWidget* parent) : QLineEdit(parent), clearButton_(new QPushButton(this)) {
  setContextMenuPolicy(Qt::NoContextMenu);
  clearButton_->setObjectName("clearButton");
  clearButton_->setStyleSheet(buttonStyle("common/edit_del"));
  clearButton_->hide();
  clearButton_->setFocusPolicy(Qt::NoFocus);
  clearButton_->setCursor(Qt::PointingHandCursor);
  connect(clearButton_, &QPushButton::clicked, this, &QLineEdit::clear);
  connect(this, &QLineEdit::textChanged, this, &ZkLineEdit::onTextChanged);
  updateUi();
}

void ZkLineEdit::updateUi() {
  setFixedHeight(dpiScale(kHeight));
  setTextMargins(dpiScale(QMargins(36, 0, 36, 0)));
  clearButton_->setFixedWidth(dpiScale(kClearWidth));
  placeClearButton();
  applyStyle();
}

void ZkLineEdit::setError(bool error) {
  error_ = error;
  applyStyle();
}

void ZkLineEdit::applyStyle() {
  setStyleSheet(error_ ? errorStyle() : normalStyle());
}

void ZkLineEdit::onTextChanged(const QString& text) {
  clearButton_->setVisible(!text.isEmpty());
}

void ZkLineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (std::exchange(error_, false)) applyStyle();
  if (!text().isEmpty()) clearButton_->show();
}

void ZkLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  clearButton_->hide();
}

void ZkLineEdit::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  placeClearButton();
}

void ZkLineEdit::placeClearButton() {
  const int buttonWidth = clearButton_->width();
  clearButton_->setGeometry(width() - dpiScale(kClearRightMargin) - buttonWidth, 0, buttonWidth,
                            height());
}

}  // namespace gsk::zksdk
