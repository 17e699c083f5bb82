#include "coreui/webview/zk_error_page.h"

#include <QVBoxLayout>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"
#include "coreui/manage/language_text.h"
#include "coreui/widgets/qt_text_multi_label.h"
#include "coreui/widgets/qt_text_push_button.h"

namespace gsk::coreui {

ZkErrorPage::ZkErrorPage(QWidget* parent)
    : QWidget(parent),
      icon_(named<QWidget>("widgetPageErrorIcon", this)),
      aboveText_(new QWidget(this)),
      text_(new QtTextMultiLabel(languageText("webviewfail_label_content"), this)),
      belowText_(new QWidget(this)),
      refresh_(new QtTextPushButton(languageText("webviewfail_button_refresh"),
                                    {.sideMargins = true}, this)) {
  setObjectName("widgetErrorPage");
  refresh_->setObjectName("pushButtonPageErrorRefresh");
  refresh_->setCursor(Qt::PointingHandCursor);
  connect(refresh_, &QPushButton::clicked, this, &ZkErrorPage::clickPageErrorRefresh);

  auto* column = tightLayout<QVBoxLayout>(this);
  column->addStretch();
  column->addWidget(icon_, 0, Qt::AlignHCenter);
  column->addWidget(aboveText_);
  column->addWidget(text_);
  column->addWidget(belowText_);
  column->addWidget(refresh_, 0, Qt::AlignHCenter);
  column->addStretch();
  followSkin(this, &ZkErrorPage::relayout);
}

void ZkErrorPage::applySkin(Shade shade) {
  shade_ = shade;
  const ShadeLook look = lookOf(shade);
  const QString folder = look.imageFolder;
  setImage(icon_, folder + "page_error.png");
  text_->setStyleSheet(labelStyle(look.text, 24));
  refresh_->setStyleSheet(buttonStyle(folder + "btn_refresh", look.buttonText, dpiScale(28)));
}

void ZkErrorPage::relayout() {
  applySkin(shade_);
  layout()->setContentsMargins(dpiScale(QMargins(82, 0, 82, 0)));
  icon_->setFixedSize(dpiScale(QSize(412, 265)));
  aboveText_->setFixedHeight(dpiScale(24));
  belowText_->setFixedHeight(dpiScale(32));
  refresh_->setFixedSize(dpiScale(QSize(328, 80)));
}

}  // namespace gsk::coreui
