#pragma once

#include "common/qt/consent/consent_dialog.h"

namespace gsk::zksdk {

/** The look that the consent window and its confirmation share. */
class ProtocolPanel : public ConsentDialog {
  Q_OBJECT

 protected:
  ProtocolPanel();

  /** Lengths as designed; the confirmation's bottom margin is smaller. */
  void applySizes(int bottomMargin);

  QWidget* const titleContainer_;
};

/** Asks once for consent to the game's privacy policy and user agreement. Show it through
 *  GameProtocol::showProtocolWidget<GameProtocolWidget, GameProtocolMessageBox>. */
class GameProtocolWidget final : public ProtocolPanel {
  Q_OBJECT

 public:
  GameProtocolWidget();

 private:
  void onAdjustUi();
};

/** After a refusal: read again, or leave the game. */
class GameProtocolMessageBox final : public ProtocolPanel {
  Q_OBJECT

 public:
  GameProtocolMessageBox();

 private:
  void onAdjustUi();
};

/** The two agreements, on the publisher's user web host; empty without that setting. */
QString privacyPolicyUrl();
QString userAgreementUrl();

}  // namespace gsk::zksdk
