// The library's own windows that the core opens: the play-time notice, the welcome toast, the
// account web window's page messages and the game-protocol consent.

#include <nlohmann/json.hpp>

#include <QAbstractButton>

#include "accountsdk/core/manage/anti_addiction_notice.h"
#include "accountsdk/core/manage/message_assist.h"
#include "accountsdk/core/manage/sdk_event_log.h"
#include "accountsdk/core/manage/zksdk_assist.h"
#include "accountsdk/core/manage/zksdk_impl.h"
#include "accountsdk/core/net/language_strings.h"
#include "accountsdk/core/widgets/enter_game_toast.h"
#include "accountsdk/core/widgets/game_protocol_widget.h"
#include "accountsdk/core/widgets/zk_message_box.h"
#include "accountsdk/windows/enter_game.h"
#include "common/base/log.h"
#include "common/qt/consent/game_protocol.h"

namespace gsk::zksdk {
namespace {

enum AntiAddictionText { kNoticeTitle = 1, kNoticeContent = 2 };

/** Lets Enter and the gamepad's confirm and back buttons close the box while it is on top. */
void followKeys(ZkMessageBox* box) {
  MessageAssist& keys = MessageAssist::instance();
  const auto confirm = [box = QPointer(box)](bool) {
    if (!box) return;
    emit box->buttonClicked();
    box->close();
  };
  if (auto* button = box->findChild<QAbstractButton*>()) keys.setFocusWidget(box, button);
  keys.addGamepadHandler(box, MessageAssist::kConfirm, confirm);
  keys.addGamepadHandler(box, MessageAssist::kBack, confirm);
  QObject::connect(box, &QObject::destroyed, [box] {
    MessageAssist& keys = MessageAssist::instance();
    keys.removeFocusWidget(box);
    keys.removeGamepadHandlers(box);
  });
}

}  // namespace

void showAntiAddictionNotice(std::function<void()> onClosed) {
  ZkMessageBox* box =
      ZkMessageBox::showMessage(ZkSdkLanguageStringUtility::antiAddictionText(kNoticeTitle),
                                ZkSdkLanguageStringUtility::antiAddictionText(kNoticeContent));
  box->setObjectName("anti_addiction_notice");
  // The box ends once, by its button or by going away otherwise.
  auto once = std::make_shared<std::function<void()>>(std::move(onClosed));
  const auto close = [once] {
    if (const std::function<void()> call = std::exchange(*once, nullptr)) call();
  };
  QObject::connect(box, &ZkMessageBox::buttonClicked, close);
  QObject::connect(box, &QObject::destroyed, close);
  followKeys(box);
}

void showEnterGameToast(const QString& phone) {
  EnterGameToast::showWelcome(phone);
}

void QZkSdkImpl::onSendMsgToNative(const QString& msgType, const QString&) {
  // The window itself opens the external links; the other types are not the library's.
  if (msgType == "webpage_logout") {
    logout(LogoutType::ByPlayer);
    SdkEventLog::instance().logEvent("zk_c_logout_notify",
                                     {{"data_source", "client"}, {"logout_model", 2}});
  }
}

void QZkSdkImpl::showProtocolView() {
  GameProtocol::instance().showProtocolWidget<GameProtocolWidget, GameProtocolMessageBox>();
}

}  // namespace gsk::zksdk
