#include "accountsdk/core/widgets/game_protocol_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "accountsdk/core/widgets/zk_skin.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/qt_text.h"
#include "common/qt/skin/language.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"
#include "common/qt/skin/zk_texture_widget.h"

namespace gsk::zksdk {
namespace {

constexpr char kUserWebHost[] = "zk_user_web";
constexpr int kTextWidth = 674;
constexpr int kLineHeight = 44;

QString agreementAt(const char* path) {
  const auto host = Settings::instance().host(kUserWebHost);
  if (!host) {
    LOG_WARN("set [hosts] {} for the links of the game's agreements", kUserWebHost);
    return {};
  }
  return toQString(*host + path);
}

}  // namespace

QString privacyPolicyUrl() {
  return agreementAt("/protocol/plain/farreach/privacy");
}

QString userAgreementUrl() {
  return agreementAt("/protocol/plain/farreach/service");
}

ProtocolPanel::ProtocolPanel()
    : ConsentDialog("GameProtocolWidget"), titleContainer_(new QWidget(widgetCentral_)) {
  titleContainer_->setObjectName("widgetTitleContainer");
  labelTitle_->setParent(titleContainer_);
  labelContent_->setWordWrap(true);
  verticalLayout_->addWidget(titleContainer_);
  verticalLayout_->addWidget(labelContent_);
  verticalLayout_->addWidget(buttonContainer_);
  auto* texture = new ZkTextureWidget(widgetCentral_);
  texture->roundTopCorners();
}

void ProtocolPanel::applySizes(int bottomMargin) {
  applyLook({.width = 784,
             .radius = 8,
             .shadowBlur = 30,
             .margins{55, 0, 55, bottomMargin},
             .spacing = 45},
            {.imageStem = "gameprotocol/btn_324x70",
             .size{324, 70},
             .fontSize = 29,
             .weight = QFont::Normal,
             .margins{0, 11, 0, 0},
             .spacing = 24});
  widgetCentral_->setSizePolicy(widgetCentral_->sizePolicy().horizontalPolicy(),
                                QSizePolicy::Fixed);
  titleContainer_->setFixedHeight(dpiScale(102));
  labelTitle_->setGeometry(dpiScale(QRect(0, 55, kTextWidth, 44)));
  labelTitle_->setStyleSheet(labelStyle("#000000", dpiScale(36), QFont::Bold));
  labelContent_->setFixedWidth(dpiScale(kTextWidth));
  buttonContainer_->setFixedSize(dpiScale(QSize(672, 81)));
}

GameProtocolWidget::GameProtocolWidget() {
  followSkin(this, &GameProtocolWidget::onAdjustUi);
}

void GameProtocolWidget::onAdjustUi() {
  applySizes(56);
  const QString content = fillRichText(
      zkText("splashProtocol_lable_content"),
      {privacyPolicyUrl(), userAgreementUrl(), QString::number(dpiScale(kLineHeight))});
  setTexts(zkText("splashProtocol_lable_title"), content, zkText("splashProtocol_button_cancel"),
           zkText("splashProtocol_button_ok"));
}

GameProtocolMessageBox::GameProtocolMessageBox() {
  followSkin(this, &GameProtocolMessageBox::onAdjustUi);
}

void GameProtocolMessageBox::onAdjustUi() {
  applySizes(46);
  setTexts(zkText("closeSplashProtocol_label_title"),
           paragraph(zkText("closeSplashProtocol_label_content"), dpiScale(kLineHeight)),
           zkText("closeSplashProtocol_button_cancel"), zkText("closeSplashProtocol_button_ok"));
}

}  // namespace gsk::zksdk
