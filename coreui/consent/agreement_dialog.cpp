#include "coreui/consent/agreement_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/language.h"
#include "common/qt/skin/styles.h"
#include "common/qt/skin/zk_toast.h"
#include "coreui/manage/language_text.h"
#include "coreui/widgets/zk_check_box.h"

namespace gsk::coreui {
namespace {

constexpr int kToastMilliseconds = 2000;

}  // namespace

AgreementDialog::AgreementDialog(const char* name)
    : ConsentDialog(name),
      header_(named<QWidget>("titleBGWidget", widgetCentral_)),
      contentWidget_(named<QWidget>("contentWidget", widgetCentral_)),
      checkboxContainer_(named<QWidget>("checkboxContainer", contentWidget_)),
      checkBox_(named<ZkGameProtocolCheckBox>("checkboxAgree", QString(), checkboxContainer_)) {
  tightLayout<QVBoxLayout>(header_)->addWidget(labelTitle_);
  tightLayout<QHBoxLayout>(checkboxContainer_)->addWidget(checkBox_);
  contentLayout_ = new QVBoxLayout(contentWidget_);
  contentLayout_->addWidget(labelContent_);
  contentLayout_->addWidget(checkboxContainer_);
  for (QWidget* part : {header_, contentWidget_, buttonContainer_}) {
    verticalLayout_->addWidget(part);
  }

  connect(checkBox_, &ZkCheckBox::singalsOpenUrl, this, &ConsentDialog::openUrl);
  connect(checkBox_, &ZkCheckBox::stateChanged, this, &AgreementDialog::onCheckBoxStateChanged);
  connect(this, &ConsentDialog::okClicked, this, &AgreementDialog::onOKButtonClicked);
  connect(this, &ConsentDialog::cancelClicked, this, &AgreementDialog::onCancelButtonClicked);
}

void AgreementDialog::applySizes(int contentSpacing, int gapAboveButtons) {
  constexpr QSize kButton(456, 80);
  applyLook({.width = 1061, .radius = 8, .shadowBlur = 24, .margins{0, 0, 0, 56}, .spacing = 0},
            {.imageStem = "gameprotocol/btn_456x80",
             .size = kButton,
             .fontSize = 24,
             .weight = QFont::Bold,
             .margins{56, gapAboveButtons, 56, 0},
             .spacing = 32});
  buttonContainer_->setFixedHeight(dpiScale(gapAboveButtons) + dpiScale(kButton.height()));
  header_->setFixedHeight(dpiScale(142));
  setBorderImage(header_, "gameprotocol/headerbgimg.png");
  labelTitle_->setStyleSheet(labelStyle("#FFFFFF", dpiScale(36), QFont::Bold));
  contentLayout_->setContentsMargins(dpiScale(QMargins(56, 56, 56, 0)));
  contentLayout_->setSpacing(dpiScale(contentSpacing));
  tintCheckBox(false);
}

void AgreementDialog::applyTexts(const char* titleKey, const QString& content,
                                 const QString& checkBoxText) {
  setTexts(languageText(titleKey), content, languageText("gameprotocol_button_cancel"),
           languageText("gameprotocol_button_agree"));
  checkBox_->setText(checkBoxText);
}

void AgreementDialog::onOKButtonClicked() {
  if (checkBox_->isChecked()) {
    emit sigAgreeProtocol(true);
    return;
  }
  checkBox_->showCheckError();
  tintCheckBox(true);
  ZkToast::showToast(languageText("gameprotocol_toast_error"), kToastMilliseconds, contentWidget_);
  placeToast();
}

// In the middle of its parent the toast would hide the check box that it speaks of: it goes into
// the gap between the content and the buttons instead.
void AgreementDialog::placeToast() {
  const auto toasts = contentWidget_->findChildren<ZkToast*>(QString(), Qt::FindDirectChildrenOnly);
  if (toasts.isEmpty()) return;
  ZkToast* toast = toasts.last();
  const int gapTop = contentWidget_->mapToGlobal(QPoint(0, contentWidget_->height())).y();
  const int gapBottom =
      buttonContainer_->mapToGlobal(QPoint(0, buttonContainer_->layout()->contentsMargins().top()))
          .y();
  const int middle = contentWidget_->mapToGlobal(contentWidget_->rect().center()).x();
  toast->move(middle - toast->width() / 2, (gapTop + gapBottom - toast->height()) / 2);
}

void AgreementDialog::onCancelButtonClicked() {
  emit sigAgreeProtocol(false);
  close();
}

void AgreementDialog::onCheckBoxStateChanged(int state) {
  if (state == Qt::Checked) tintCheckBox(false);
}

void AgreementDialog::tintCheckBox(bool error) {
  setBackground(checkboxContainer_, error ? "#19F96F68" : "#F5F6FA", dpiScale(12));
}

QString agreementText(const char* key, const QStringList& links) {
  return fillRichText(languageText(key),
                      links + QStringList{QString::number(dpiScale(24)), "#0098dc"});
}

}  // namespace gsk::coreui
