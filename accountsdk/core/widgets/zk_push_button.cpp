#include "accountsdk/core/widgets/zk_push_button.h"

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"

namespace gsk::zksdk {
namespace {

constexpr int kHeight = 81;
constexpr int kFontSize = 24;

QString filled(const QString& styleTemplate) {
  return QString(styleTemplate).replace("%1", QString::number(dpiScale(kFontSize)));
}

}  // namespace

ZkPushButton::ZkPushButton(QWidget* parent) : QPushButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setMinimumHeight(dpiScale(kHeight));
  setCursor(Qt::PointingHandCursor);
  connect(&SkinAssist::instance(), &SkinAssist::adjustUi, this, &ZkPushButton::onAdjustUi);
}

QString ZkPushButton::styleTemplate(const QString& stem, const QString& textColour) {
  return buttonStyle(stem) +
         QString("QPushButton{color: %1;font-size: %2px;}").arg(textColour, "%1");
}

void ZkPushButton::updateUi() {
  setMinimumHeight(dpiScale(kHeight));
}

void ZkPushButton::onAdjustUi() {
  updateUi();
}

ZkKeyPushButton::ZkKeyPushButton(QWidget* parent)
    : ZkPushButton(parent),
      inactiveTemplate_(styleTemplate("common/btn_456x81_inactive", "#ffffff")),
      activeTemplate_(styleTemplate("common/btn_456x81_active", "#ffffff")) {
  setStyleSheet(filled(activeTemplate_));
}

void ZkKeyPushButton::setActive(bool inactive, const QString& styleTemplate) {
  inactive_ = inactive;
  QString& picked = inactive ? inactiveTemplate_ : activeTemplate_;
  if (!styleTemplate.isEmpty()) picked = styleTemplate;
  setStyleSheet(filled(picked));
}

void ZkKeyPushButton::updateUi() {
  ZkPushButton::updateUi();
  setStyleSheet(filled(inactive_ ? inactiveTemplate_ : activeTemplate_));
}

ZkNormalPushButton::ZkNormalPushButton(QWidget* parent)
    : ZkPushButton(parent), template_(styleTemplate("common/btn_456X81_cancel", "#4d4d4d")) {
  setStyleSheet(filled(template_));
}

void ZkNormalPushButton::setStyleTemplate(const QString& styleTemplate) {
  template_ = styleTemplate;
  setStyleSheet(filled(template_));
}

void ZkNormalPushButton::updateUi() {
  ZkPushButton::updateUi();
  setStyleSheet(filled(template_));
}

}  // namespace gsk::zksdk
