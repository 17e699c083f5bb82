#include "accountsdk/core/widgets/zk_dialog.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "accountsdk/core/widgets/panel_parts.h"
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

}  // namespace

ZkDialog::ZkDialog(QWidget* parent)
    : QtWidgetMask(parent),
      wholeWidget_(named<QWidget>("wholewidget", this)),
      titleBar_(named<QWidget>("title_bar_widget", wholeWidget_)),
      titleLabel_(addTitleLabel(titleBar_)),
      closeButton_(addCloseButton(titleBar_)),
      content_(named<QtWidget>("widgetcontent", wholeWidget_)),
      contentLayout_(new QVBoxLayout(content_)),
      shadow_(addShadow(wholeWidget_, 24)),
      texture_(new ZkTextureWidget(content_)) {
  setAttribute(Qt::WA_DeleteOnClose);
  (new QHBoxLayout(this))->addWidget(wholeWidget_);

  setOwnStyle(wholeWidget_,
              QString("background-color:white;border-radius: %1px;").arg(dpiScale(kRadius)));
  QVBoxLayout* column = panelColumn(wholeWidget_);
  titleLabel_->setObjectName("title_label");
  connect(closeButton_, &QPushButton::clicked, this, [this] { OnCloseButtonClicked(); });
  column->addWidget(titleBar_);

  setOwnStyle(content_, QString("background-color:white;border-bottom-left-radius: %1px;"
                                "border-bottom-right-radius: %1px;")
                            .arg(dpiScale(kRadius)));
  spaceContent(contentLayout_);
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
  spaceContent(contentLayout_);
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
