#include "accountsdk/core/widgets/panel_parts.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/styles.h"

namespace gsk::zksdk {
namespace {

constexpr int kContentSpace = 56;

}  // namespace

QString whiteTitleStyle() {
  return labelStyle("#ffffff", dpiScale(36), QFont::Bold);
}

QLabel* addTitleLabel(QWidget* titleBar) {
  auto* label = new QLabel(titleBar);
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(whiteTitleStyle());
  tightLayout<QHBoxLayout>(titleBar)->addWidget(label, 0, Qt::AlignCenter);
  return label;
}

QPushButton* addCloseButton(QWidget* titleBar) {
  auto* button = named<QPushButton>("dialog_close_button", titleBar);
  button->hide();
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(buttonStyle("common/btn_close"));
  return button;
}

void placeTitleCloseButton(QPushButton* button, const QWidget* titleBar) {
  button->setFixedHeight(titleBar->height() - dpiScale(6));
  button->setFixedWidth(dpiScale(84));
  button->setGeometry(titleBar->width() - button->width() - dpiScale(18), 0, button->width(),
                      button->height());
}

QVBoxLayout* panelColumn(QWidget* panel) {
  auto* column = tightLayout<QVBoxLayout>(panel);
  column->setSizeConstraint(QLayout::SetFixedSize);
  panel->setSizePolicy(panel->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
  return column;
}

void spaceContent(QVBoxLayout* layout) {
  const int space = dpiScale(kContentSpace);
  layout->setContentsMargins(space, space, space, space);
  layout->setSpacing(space);
}

QGraphicsDropShadowEffect* addShadow(QWidget* widget, int blurRadius) {
  auto* shadow = new QGraphicsDropShadowEffect(widget);
  shadow->setOffset(0, 0);
  shadow->setBlurRadius(dpiScale(blurRadius));
  widget->setGraphicsEffect(shadow);
  return shadow;
}

}  // namespace gsk::zksdk
