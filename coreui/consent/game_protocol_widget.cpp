#include "coreui/consent/game_protocol_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/base/text.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/qt_text.h"
#include "common/qt/skin/language.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"
#include "common/qt/skin/zk_texture_widget.h"
#include "coreui/manage/language_text.h"
#include "coreui/manage/sdk_aata.h"
#include "coreui/widgets/qt_text_multi_label.h"

namespace gsk::coreui {
namespace {

constexpr int kContentWidth = 872;
constexpr int kLineHeight = 44;

QString contentText(const SdkValues& values) {
  const ProtocolConfig& config = values.protocolConfig;
  const QStringList look{QString::number(dpiScale(kLineHeight)), "#0098DC"};
  if (!values.overseas()) {
    const QStringList links{toQString(config.gameLicenseUrl), toQString(config.privacyPolicyUrl),
                            toQString(config.childrenPrivacyUrl),
                            toQString(config.thirdPartyInfoUrl)};
    return fillRichText(languageText("cn_splashProtocol_lable_content"), links + look);
  }
  const auto localised = [&](const std::string& link) {
    return toQString(replaceAll(link, "{language}", values.language));
  };
  // The terms come first whatever the catalogue calls that link; games are configured for it.
  const QStringList links{localised(config.termsUrl), localised(config.privacyPolicyUrl)};
  return fillRichText(languageText("splashProtocol_lable_content"), links + look);
}

}  // namespace

FirstRunDialog::FirstRunDialog()
    : ConsentDialog("GameProtocolWidget"), texture_(new ZkTextureWidget(widgetCentral_)) {
  verticalLayout_->addWidget(labelTitle_);
  verticalLayout_->addWidget(labelContent_);
  verticalLayout_->addWidget(buttonContainer_);
}

void FirstRunDialog::applySizes() {
  // The side margins are what the content leaves of the width.
  applyLook({.width = 960, .radius = 20, .shadowBlur = 24, .margins{44, 46, 44, 48}, .spacing = 12},
            {.imageStem = "gameprotocol/btn_328x80",
             .size{420, 80},
             .fontSize = 28,
             .weight = QFont::Bold,
             .margins{0, 20, 0, 0},
             .spacing = 30});
  buttonContainer_->setFixedSize(dpiScale(QSize(kContentWidth, 100)));
  labelTitle_->setStyleSheet(labelStyle("#000000", dpiScale(30), QFont::Bold));
}

GameProtocolWidget::GameProtocolWidget() {
  followSkin(this, &GameProtocolWidget::onAdjustUi);
}

void GameProtocolWidget::onAdjustUi() {
  applySizes();
  labelTitle_->setFixedWidth(dpiScale(kContentWidth));
  labelContent_->setFixedWidth(dpiScale(kContentWidth));
  setTexts(languageText("splashProtocol_lable_title"), contentText(SdkAata::instance().values()),
           languageText("splashProtocol_button_cancel"), languageText("splashProtocol_button_ok"));
  labelTitle_->setAlignment(fitsOnOneLine(*labelTitle_) ? Qt::AlignCenter
                                                        : Qt::AlignLeft | Qt::AlignTop);
}

GameProtocolMessageBox::GameProtocolMessageBox() {
  connect(widgetCentral_, &QtWidget::resizeRect, texture_, &ZkTextureWidget::fitCorners);
  followSkin(this, &GameProtocolMessageBox::onAdjustUi);
}

void GameProtocolMessageBox::onAdjustUi() {
  applySizes();
  const QString content = languageText(SdkAata::instance().values().overseas()
                                           ? "closeSplashProtocol_label_content"
                                           : "cn_closeSplashProtocol_label_content");
  setTexts(languageText("closeSplashProtocol_label_title"),
           paragraph(content, dpiScale(kLineHeight)),
           languageText("closeSplashProtocol_button_cancel"),
           languageText("closeSplashProtocol_button_ok"));
}

}  // namespace gsk::coreui
