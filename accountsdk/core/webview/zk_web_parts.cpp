#include "accountsdk/core/webview/zk_web_parts.h"

#include <QLabel>
#include <QPushButton>

#include "accountsdk/core/widgets/zk_skin.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"
#include "common/qt/skin/zk_loading.h"

namespace gsk::zksdk {
namespace {

QLabel* centredLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

ZkErrorPage::ZkErrorPage(QWidget* parent)
    : QWidget(parent),
      icon_(named<QWidget>("widgetPageErrorIcon", this)),
      message_(centredLabel(zkText("the network not strong,please refrash to get"), this)),
      refresh_(named<QPushButton>("pushButtonPageErrorRefrash", zkText("refrash"), this)) {
  setObjectName("widgetErrorPage");
  setImage(icon_, "common/page_error.png");
  refresh_->setCursor(Qt::PointingHandCursor);
  connect(refresh_, &QPushButton::clicked, this, &ZkErrorPage::clickPageErrorRefrash);
  followSkin(this, &ZkErrorPage::onAdjustUi);
}

void ZkErrorPage::onAdjustUi() {
  setFixedSize(dpiScale(QSize(675, 487)));
  icon_->setGeometry(dpiScale(QRect(94, 0, 480, 307)));
  message_->setGeometry(dpiScale(QRect(0, 341, 675, 30)));
  message_->setStyleSheet(labelStyle("#4d4d4d", 22));
  refresh_->setGeometry(dpiScale(QRect(0, 406, 675, 81)));
  refresh_->setStyleSheet(buttonStyle("common/btn_675x81_active", "#ffffff", dpiScale(24)));
}

ZkWebLoading::ZkWebLoading(QWidget* parent)
    : QWidget(parent),
      ring_(new LoadingRing(LoadingRing::Ink::Black, this)),
      caption_(centredLabel(zkText("loading,please wait"), this)) {
  followSkin(this, &ZkWebLoading::onAdjustUi);
}

void ZkWebLoading::onAdjustUi() {
  // Scaled as a whole, so that the ring stays above the middle of its caption.
  setFixedSize(dpiScale(QSize(190, 151)));
  ring_->setGeometry(dpiScale(QRect(53, 0, 85, 85)));
  caption_->setGeometry(dpiScale(QRect(0, 121, 190, 30)));
  caption_->setStyleSheet(labelStyle("#4d4d4d", dpiScale(22)));
}

}  // namespace gsk::zksdk
