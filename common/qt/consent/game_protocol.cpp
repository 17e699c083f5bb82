#include "common/qt/consent/game_protocol.h"

#include <utility>

#include "common/account/mmkv_util.h"
#include "common/account/n7_core_ui.h"
#include "common/base/immortal.h"
#include "platform/gamewindow/game_link.h"
#include "platform/overlay/trellis.h"

namespace gsk {

GameProtocol& GameProtocol::instance() {
  static Immortal<GameProtocol> protocol;
  return *protocol;
}

void GameProtocol::loadStatus() {
  if (store_ && MmkvUtil::instance().getBool(*store_, kConsentName)) consentStatus_ = true;
}

bool GameProtocol::showing() const {
  return dialog_ && !dialog_->isHidden();
}

void GameProtocol::show(ConsentDialog* dialog) {
  // In this order the frame never empties between two dialogs.
  addWidget_Trellis(dialog, nullptr);
  closeProtocolWidget();
  dialog_ = dialog;
}

void GameProtocol::closeProtocolWidget() {
  if (const auto dialog = std::exchange(dialog_, nullptr)) dialog->close();
}

void GameProtocol::askUnlessAgreed(FirstRunDialogs dialogs) {
  loadStatus();
  if (!consentStatus_ && !showing()) ask(dialogs);
}

void GameProtocol::ask(FirstRunDialogs dialogs) {
  ConsentDialog* dialog = dialogs.makeDialog();
  QObject::connect(dialog, &ConsentDialog::okClicked, [this] { agree(); });
  QObject::connect(dialog, &ConsentDialog::cancelClicked, [=, this] { confirmRefusal(dialogs); });
  QObject::connect(dialog, &ConsentDialog::openUrl, showAgreementPage);
  show(dialog);
}

void GameProtocol::confirmRefusal(FirstRunDialogs dialogs) {
  ConsentDialog* box = dialogs.makeRefusalBox();
  QObject::connect(box, &ConsentDialog::okClicked, [=, this] { ask(dialogs); });
  QObject::connect(box, &ConsentDialog::cancelClicked, [this] { quitGame(); });
  show(box);
}

void GameProtocol::agree() {
  consentStatus_ = true;
  if (store_) MmkvUtil::instance().setBool(*store_, kConsentName, true);
  closeProtocolWidget();
}

void GameProtocol::quitGame() {
  closeProtocolWidget();
  workAsynGameThread_Trellis(GameWindow_RequestQuit);
}

void showAgreementPage(const QString& url) {
  N7CoreUi::instance().showUserProtocol(url.toStdString(), [](int) {
    workAsynPluginThread_Trellis([] { showFrameWindow_Trellis(true); });
  });
  showFrameWindow_Trellis(false);
}

}  // namespace gsk
