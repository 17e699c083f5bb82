#include "coreui/consent/game_protocol_update_widget.h"

#include <QVBoxLayout>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "coreui/consent/protocol_item_widget.h"
#include "coreui/manage/language_text.h"

namespace gsk::coreui {
namespace {

struct Agreement {
  /** As in AgreementInfo::updatedAgreement. */
  const char* id;
  const char* nameKey;
  QString AgreementInfo::*link;
};

constexpr Agreement kAgreements[] = {
    {"service", "gameprotocol_name_service", &AgreementInfo::service},
    {"childrenPrivacy", "gameprotocol_name_children_privacy", &AgreementInfo::childrenPrivacy},
    {"privacy", "gameprotocol_name_privacy", &AgreementInfo::privacy},
};

}  // namespace

GameProtocolUpdateWidget::GameProtocolUpdateWidget(const AgreementInfo& info)
    : AgreementDialog("GameProtocolUpdateWidget"),
      updateOverview_(info.updateOverview),
      list_(named<QWidget>("updateListWidget", this)) {
  auto* rows = new QVBoxLayout(list_);
  for (const auto& [id, nameKey, link] : kAgreements) {
    if ((info.*link).isEmpty()) continue;
    auto* row = named<ProtocolItemWidget>(id, nameKey, info.*link,
                                          info.updatedAgreement.contains(id), list_);
    connect(row, &ProtocolItemWidget::singalsOpenUrl, this, &ConsentDialog::openUrl);
    rows->addWidget(row);
  }
  contentLayout_->insertWidget(1, list_);
  followSkin(this, &GameProtocolUpdateWidget::onAdjustUi);
}

void GameProtocolUpdateWidget::onAdjustUi() {
  applySizes(0, 32);
  list_->layout()->setContentsMargins(dpiScale(QMargins(0, 32, 0, 48)));
  list_->layout()->setSpacing(dpiScale(12));
  applyTexts("gameprotocol_update_label_title",
             agreementText("gameprotocol_update_label_content", {updateOverview_}),
             languageText("gameprotocol_update_label_checkbox"));
}

}  // namespace gsk::coreui
