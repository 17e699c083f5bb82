#include "coreui/consent/game_internal_protocol_widget.h"

#include "common/qt/skin/skin_assist.h"
#include "coreui/manage/language_text.h"

namespace gsk::coreui {

GameInternalProtocolWidget::GameInternalProtocolWidget(const AgreementInfo& info)
    : AgreementDialog("GameInternalProtocolWidget"), info_(info) {
  followSkin(this, &GameInternalProtocolWidget::onAdjustUi);
}

void GameInternalProtocolWidget::onAdjustUi() {
  applySizes(32, 48);
  applyTexts("gameprotocol_label_title", languageText("gameprotocol_label_content"),
             agreementText("gameprotocol_label_checkbox",
                           {info_.service, info_.childrenPrivacy, info_.privacy}));
}

}  // namespace gsk::coreui
