#include "common/qt/consent/consent_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/language.h"
#include "common/qt/skin/styles.h"

namespace gsk {

ConsentDialog::ConsentDialog(const char* name)
    : widgetCentral_(named<QtWidget>("widgetCentral", this)),
      verticalLayout_(new QVBoxLayout(widgetCentral_)),
      labelTitle_(named<QLabel>("labelTitle", widgetCentral_)),
      labelContent_(named<QLabel>("labelContent", widgetCentral_)),
      buttonContainer_(named<QWidget>("widgetButtonContainer", widgetCentral_)) {
  setObjectName(name);
  setAttribute(Qt::WA_DeleteOnClose);
  tightLayout<QGridLayout>(this)->addWidget(widgetCentral_, 0, 0, Qt::AlignCenter);

  for (QLabel* label : {labelTitle_, labelContent_}) {
    label->setWordWrap(true);
    label->setContextMenuPolicy(Qt::NoContextMenu);
  }
  labelTitle_->setAlignment(Qt::AlignCenter);
  connect(labelContent_, &QLabel::linkActivated, this, &ConsentDialog::openUrl);

  new QHBoxLayout(buttonContainer_);
  cancelButton_ = addButton("pushbuttonCancel", &ConsentDialog::cancelClicked);
  okButton_ = addButton("pushbuttonOK", &ConsentDialog::okClicked);
}

QPushButton* ConsentDialog::addButton(const char* name, void (ConsentDialog::*clicked)()) {
  auto* button = named<QPushButton>(name, buttonContainer_);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  buttonContainer_->layout()->addWidget(button);
  connect(button, &QPushButton::clicked, this, clicked);
  return button;
}

void ConsentDialog::applyLook(const PanelLook& panel, const ButtonsLook& buttons) {
  widgetCentral_->setFixedWidth(dpiScale(panel.width));
  setBackground(widgetCentral_, "white", dpiScale(panel.radius));
  setShadow(widgetCentral_, dpiScale(panel.shadowBlur));
  verticalLayout_->setContentsMargins(dpiScale(panel.margins));
  verticalLayout_->setSpacing(dpiScale(panel.spacing));
  labelContent_->setStyleSheet(labelStyle("#4D4D4D", dpiScale(24)));

  buttonContainer_->layout()->setContentsMargins(dpiScale(buttons.margins));
  buttonContainer_->layout()->setSpacing(dpiScale(buttons.spacing));
  const auto style = [&](QPushButton* button, const char* kind, const char* textColour) {
    button->setFixedSize(dpiScale(buttons.size));
    button->setStyleSheet(
        buttonStyle(QString(buttons.imageStem) + kind, textColour, dpiScale(buttons.fontSize)) +
        (buttons.weight == QFont::Bold ? "QPushButton{font-weight:bold;}" : ""));
  };
  style(cancelButton_, "_cancel", "#4D4D4D");
  style(okButton_, "_ok", "#FFFFFF");
}

void ConsentDialog::setTexts(const QString& title, const QString& content, const QString& cancel,
                             const QString& ok) {
  labelTitle_->setText(title);
  labelContent_->setText(content);
  cancelButton_->setText(cancel);
  okButton_->setText(ok);
}

QString paragraph(const QString& text, int lineHeight) {
  return fillRichText("<p style='margin: 0px;line-height: %1px;'>%2</p>",
                      {QString::number(lineHeight), text});
}

}  // namespace gsk
