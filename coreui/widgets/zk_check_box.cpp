#include "coreui/widgets/zk_check_box.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"

namespace gsk::coreui {

ZkCheckBox::ZkCheckBox(const QString& text, QWidget* parent)
    : QWidget(parent), indicator_(new QCheckBox(this)), label_(new QLabel(text, this)) {
  label_->setContextMenuPolicy(Qt::NoContextMenu);
  auto* row = tightLayout<QHBoxLayout>(this);
  row->addWidget(indicator_, 0, Qt::AlignHCenter);
  row->addWidget(label_, 1);

  connect(label_, &QLabel::linkActivated, this, &ZkCheckBox::singalsOpenUrl);
  connect(indicator_, &QCheckBox::stateChanged, this, &ZkCheckBox::onCheckStateChanged);
  followSkin(this, &ZkCheckBox::onAdjustUi);
}

void ZkCheckBox::setText(const QString& text) {
  label_->setText(text);
}

bool ZkCheckBox::isChecked() const {
  return indicator_->isChecked();
}

void ZkCheckBox::showCheckError() {
  error_ = true;
  styleIndicator();
}

void ZkCheckBox::onAdjustUi() {
  layout()->setContentsMargins(dpiScale(QMargins(12, 12, 12, 12)));
  layout()->setSpacing(dpiScale(8));
  label_->setStyleSheet(labelStyle("#4d4d4d", dpiScale(24)));
  sizeIndicator(24, 20);
}

void ZkCheckBox::sizeIndicator(int box, int image) {
  indicator_->setFixedSize(box, box);
  imageSize_ = image;
  styleIndicator();
}

void ZkCheckBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (label_->sizeHint().width() > width() - label_->x() - layout()->contentsMargins().right()) {
    label_->setWordWrap(true);
  }
}

void ZkCheckBox::onCheckStateChanged(int state) {
  error_ = false;
  styleIndicator();
  emit stateChanged(state);
  emit toggled(state == Qt::Checked);
}

void ZkCheckBox::styleIndicator() {
  const auto rule = [](const char* state, const char* image) {
    return QString("QCheckBox::indicator:%1{border-image: url(%2.png);border-width: 0px;}")
        .arg(state, skinImage("common/") + image);
  };
  indicator_->setStyleSheet(QString("QCheckBox{background-color: transparent;border:none;}"
                                    "QCheckBox::indicator{width:%1px; height:%1px;}")
                                .arg(imageSize_) +
                            rule("unchecked", error_ ? "check_error" : "check_normal") +
                            rule("unchecked:hover", error_ ? "check_error" : "check_hover") +
                            rule("checked", "checked_normal"));
}

ZkGameProtocolCheckBox::ZkGameProtocolCheckBox(const QString& text, QWidget* parent)
    : ZkCheckBox(text, parent) {
  layout()->setAlignment(indicator_, Qt::AlignTop);
  onAdjustUi();
}

void ZkGameProtocolCheckBox::onAdjustUi() {
  ZkCheckBox::onAdjustUi();
  layout()->setContentsMargins(dpiScale(QMargins(16, 12, 16, 12)));
  layout()->setSpacing(dpiScale(4));
  sizeIndicator(dpiScale(40), dpiScale(40));
}

}  // namespace gsk::coreui
