#pragma once

#include <atomic>
#include <optional>

#include <QPointer>

#include "common/account/store_layout.h"
#include "common/qt/consent/consent_dialog.h"

namespace gsk {

/** Whether the player has agreed to the game's terms, and the one consent dialog that a library may
 *  have open. Plugin thread, but for instance and getProtocolStatus. */
class GameProtocol {
 public:
  static GameProtocol& instance();

  bool getProtocolStatus() const { return consentStatus_; }

  /** Names the store of the consent. Without one, consent lasts for this run. */
  void keepIn(const StoreId& store) { store_ = store; }
  /** Takes over a stored consent. One given in this run is never withdrawn. */
  void loadStatus();

  /** Shows the first-run dialog, unless the player has agreed or a consent dialog is open. Refusing
   *  leads to the box, whose OK button leads back and whose cancel button asks the game to quit.
   *  Both types are ConsentDialogs; their links open with showAgreementPage. */
  template <class Dialog, class RefusalBox>
  void showProtocolWidget() {
    askUnlessAgreed({make<Dialog>, make<RefusalBox>});
  }

  bool showing() const;
  /** Puts the dialog over the game and closes the one that was open. */
  void show(ConsentDialog* dialog);
  void closeProtocolWidget();

 private:
  struct FirstRunDialogs {
    ConsentDialog* (*makeDialog)();
    ConsentDialog* (*makeRefusalBox)();
  };

  template <class Dialog>
  static ConsentDialog* make() {
    return new Dialog;
  }

  void askUnlessAgreed(FirstRunDialogs dialogs);
  void ask(FirstRunDialogs dialogs);
  void confirmRefusal(FirstRunDialogs dialogs);
  void agree();
  void quitGame();

  std::atomic<bool> consentStatus_ = false;
  std::optional<StoreId> store_;
  QPointer<ConsentDialog> dialog_;
};

/** Opens the page in the bridge's host, and keeps this process's frame out of its way until it
 *  closes or turns out not to open. Plugin thread. */
void showAgreementPage(const QString& url);

}  // namespace gsk
