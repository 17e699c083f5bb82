#include "coreui/consent/protocol_item_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"
#include "coreui/consent/agreement_dialog.h"
#include "coreui/manage/language_text.h"

namespace gsk::coreui {

ProtocolItemWidget::ProtocolItemWidget(const char* nameKey, QString link, bool updated,
                                       QWidget* parent)
    : QWidget(parent),
      nameKey_(nameKey),
      link_(std::move(link)),
      updated_(updated),
      name_(named<QLabel>("labelName", this)),
      tip_(named<QLabel>("labelTip", this)) {
  name_->setCursor(Qt::PointingHandCursor);
  name_->setContextMenuPolicy(Qt::NoContextMenu);
  auto* row = tightLayout<QHBoxLayout>(this);
  row->addWidget(name_);
  row->addStretch();
  row->addWidget(tip_);

  connect(name_, &QLabel::linkActivated, this, &ProtocolItemWidget::singalsOpenUrl);
  followSkin(this, &ProtocolItemWidget::onAdjustUi);
}

void ProtocolItemWidget::onAdjustUi() {
  setFixedHeight(dpiScale(48));
  name_->setText(agreementText(nameKey_, {link_}));
  name_->setStyleSheet(labelStyle("#0098dc", dpiScale(24)));
  tip_->setText(updated_ ? languageText("gameprotocol_update_label_update_tips") : QString());
  tip_->setStyleSheet(labelStyle("#9b9b9b", dpiScale(24)));
  for (QLabel* label : {name_, tip_}) label->setFixedHeight(dpiScale(43));
}

void ProtocolItemWidget::paintEvent(QPaintEvent*) {
  const int thickness = dpiScale(1);
  const qreal dash = dpiScale(6);
  QPen pen(QColor("#D2D2D2"), thickness);
  pen.setDashPattern({dash, dash});

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(pen);
  painter.drawLine(0, height() - thickness, width(), height() - thickness);
}

}  // namespace gsk::coreui
