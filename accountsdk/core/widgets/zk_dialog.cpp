#include "accountsdk/core/widgets/zk_dialog.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"
#include "common/qt/skin/zk_texture_widget.h"

namespace gsk::zksdk {
namespace {

constexpr int kWidth = 783;
constexpr int kTitleHeight = 142;
constexpr int kRadius = 8;
constexpr int kContentSpace = 56;

QGraphicsDropShadowEffect* shadowOf(QWidget* widget) {
  auto* shadow = new QGraphicsDropShadowEffect(widget);
  shadow->setOffset(0, 0);
  shadow->setBlurRadius(dpiScale(24));
  widget->setGraphicsEffect(shadow);
  return shadow;
}

}  // namespace

QString whiteTitleStyle() {
  return labelStyle("#ffffff", dpiScale(36), QFont::Bold);
}

void placeTitleCloseButton(QPushButton* button, const QWidget* titleBar) {
  button->setFixedHeight(titleBar->height() - dpiScale(6));
  button->setFixedWidth(dpiScale(84));
  button->setGeometry(titleBar->width() - button->width() - dpiScale(18), 0, button->width(),
                      button->height());
}

ZkDialog::ZkDialog(QWidget* parent)
    : QtWidgetMask(parent),
      wholeWidget_(named<QWidget>("wholewidget", this)),
      titleBar_(named<QWidget>("title_bar_widget", wholeWidget_)),
      titleLabel_(named<QLabel>("title_label", titleBar_)),
      closeButton_(named<QPushButton>("dialog_close_button", titleBar_)),
      content_(named<QtWidget>("widgetcontent", wholeWidget_)),
      contentLayout_(new QVBoxLayout(content_)),
      shadow_(shadowOf(wholeWidget_)),
      texture_(new ZkTextureWidget(content_)) {
  setAttribute(Qt::WA_DeleteOnClose);
  (new QHBoxLayout(this))->addWidget(wholeWidget_);

  setOwnStyle(wholeWidget_,
              QString("background-color:white;border-radius: %1px;").arg(dpiScale(kRadius)));
  auto* column = tightLayout<QVBoxLayout>(wholeWidget_);
  column->setSizeConstraint(QLayout::SetFixedSize);
  wholeWidget_->setSizePolicy(wholeWidget_->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

  auto* titleRow = new QHBoxLayout(titleBar_);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleLabel_->setTextFormat(Qt::PlainText);
  titleLabel_->setStyleSheet(whiteTitleStyle());
  titleRow->addWidget(titleLabel_, 0, Qt::AlignCenter);
  closeButton_->hide();
  closeButton_->setFocusPolicy(Qt::NoFocus);
  closeButton_->setCursor(Qt::PointingHandCursor);
  closeButton_->setStyleSheet(buttonStyle("common/btn_close"));
  connect(closeButton_, &QPushButton::clicked, this, [this] { OnCloseButtonClicked(); });
  column->addWidget(titleBar_);

  setOwnStyle(content_, QString("background-color:white;border-bottom-left-radius: %1px;"
                                "border-bottom-right-radius: %1px;")
                            .arg(dpiScale(kRadius)));
  contentLayout_->setContentsMargins(dpiScale(QMargins(56, 56, 56, 56)));
  contentLayout_->setSpacing(dpiScale(kContentSpace));
  column->addWidget(content_);
  connect(&SkinAssist::instance(), &SkinAssist::adjustUi, this, &ZkDialog::onAdjustUi);
}

void ZkDialog::initUi() {
  content_->setFixedWidth(dpiScale(kWidth));
  titleBar_->setFixedHeight(dpiScale(kTitleHeight));
  setImage(titleBar_, "common/messagebox_bg.png");
}

void ZkDialog::updateUi() {
  content_->setFixedWidth(dpiScale(kWidth));
  titleBar_->setFixedSize(dpiScale(QSize(kWidth, kTitleHeight)));
  shadow_->setBlurRadius(dpiScale(30));
  contentLayout_->setContentsMargins(dpiScale(QMargins(56, 56, 56, 56)));
  contentLayout_->setSpacing(dpiScale(kContentSpace));
  titleLabel_->setStyleSheet(whiteTitleStyle());
  placeCloseButton();
}

void ZkDialog::onAdjustUi() {
  updateUi();
}

void ZkDialog::setTitle(const QString& title) {
  titleLabel_->setText(title);
}

void ZkDialog::OnCloseButtonClicked() {
  close();
}

void ZkDialog::showEvent(QShowEvent* event) {
  QtWidgetMask::showEvent(event);
  placeCloseButton();
}

void ZkDialog::placeCloseButton() {
  placeTitleCloseButton(closeButton_, titleBar_);
}

}  // namespace gsk::zksdk
