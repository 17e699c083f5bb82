#pragma once

#include "common/qt/consent/consent_dialog.h"

namespace gsk::coreui {

class ZkCheckBox;

/** An in-game consent dialog: a header, some content, and a box that must be ticked to agree.
 *  Refusing closes it. After agreeing it stays until its owner has the service's answer. */
class AgreementDialog : public ConsentDialog {
  Q_OBJECT

 signals:
  void sigAgreeProtocol(bool agree);

 protected:
  /** The content layout begins with the text label and ends with the check box. */
  explicit AgreementDialog(const char* name);

  /** Lengths are as designed. */
  void applySizes(int contentSpacing, int gapAboveButtons);
  void applyTexts(const char* titleKey, const QString& content, const QString& checkBoxText);

  QVBoxLayout* contentLayout_;

 private:
  void onOKButtonClicked();
  void onCancelButtonClicked();
  void onCheckBoxStateChanged(int state);
  void tintCheckBox(bool error);
  void placeToast();

  QWidget* const header_;
  QWidget* const contentWidget_;
  QWidget* const checkboxContainer_;
  ZkCheckBox* const checkBox_;
};

/** A text of these dialogs, with its links followed by the line height and the link colour. */
QString agreementText(const char* key, const QStringList& links);

}  // namespace gsk::coreui
