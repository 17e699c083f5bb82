#pragma once

#include "common/qt/consent/consent_dialog.h"

namespace gsk {
class ZkTextureWidget;
}

namespace gsk::coreui {

/** The look that the first-run dialog and its refusal box share. */
class FirstRunDialog : public ConsentDialog {
  Q_OBJECT

 protected:
  FirstRunDialog();

  void applySizes();

  ZkTextureWidget* const texture_;
};

/** Asks for consent before the game's first run. */
class GameProtocolWidget final : public FirstRunDialog {
  Q_OBJECT

 public:
  GameProtocolWidget();

 private:
  void onAdjustUi();
};

/** Asks a player who has refused whether to read again or to leave. */
class GameProtocolMessageBox final : public FirstRunDialog {
  Q_OBJECT

 public:
  GameProtocolMessageBox();

 private:
  void onAdjustUi();
};

}  // namespace gsk::coreui
