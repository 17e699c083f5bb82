#include "coreui/webview/qt_web_view_internal_widget.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "common/qt/dpi_scale.h"
#include "common/qt/gamepad/gamepad_assist.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"
#include "coreui/webview/zk_error_page.h"
#include "coreui/webview/zk_web_loading.h"

namespace gsk::coreui {

QtWebViewInternalWidget::QtWebViewInternalWidget(std::chrono::milliseconds loadTimeout)
    : AccountWebWindow({.timeout = loadTimeout}),
      loading_(new ZkWebLoading(this)),
      errorPage_(new ZkErrorPage(this)),
      shadow_(named<QWidget>("shadowWidget", this)) {
  setLayerContents(loading_, errorPage_);
  // At the window's full width their texts stay on one line where they can.
  loadingLayer_->layout()->setAlignment(loading_, {});
  errorLayer_->layout()->setAlignment(errorPage_, {});
  connect(errorPage_, &ZkErrorPage::clickPageErrorRefresh, states_, &LoadStates::retry);

  shadow_->setFixedHeight(28);
  setTitleShadow(shadow_);
  applyContentSkin(Shade::Dark);
  followSkin(this, &QtWebViewInternalWidget::onAdjustUi);
}

void QtWebViewInternalWidget::applySkin(Shade shade) {
  titleShade_ = shade;
  styleTitleBar();
  applyContentSkin(shade);
}

void QtWebViewInternalWidget::applyContentSkin(Shade shade) {
  loading_->applySkin(shade);
  errorPage_->applySkin(shade);
  setContentColour(lookOf(shade).background);
}

void QtWebViewInternalWidget::enableGamepad(std::unique_ptr<GamepadSource> gamepads) {
  if (std::exchange(gamepadEnabled_, true)) return;
  auto* assist = new GamePadAssist(this, std::move(gamepads));
  connect(assist, &GamePadAssist::gamepadChanged, this, [this](bool pressed, GamepadButton button) {
    if (button == GamepadButton::B && !pressed) closeButton_->click();
  });
  assist->handleInitController();
}

void QtWebViewInternalWidget::onAdjustUi() {
  layOutTitleBar({.height = 112,
                  .backButton{72, 24, 64, 64},
                  .closeButton{14, 24, 64, 64},
                  .titleBottomMargin = 10});
  errorLayer_->layout()->setContentsMargins(0, 0, 0, dpiScale(100));
  styleTitleBar();
}

void QtWebViewInternalWidget::styleTitleBar() {
  const ShadeLook look = lookOf(titleShade_);
  const QString folder = look.imageFolder;
  setBackground(titleBar_, look.background);
  labelTitle_->setStyleSheet(labelStyle(look.title, dpiScale(28)));
  backButton_->setStyleSheet(buttonStyle(folder + "btn_back"));
  closeButton_->setStyleSheet(buttonStyle(folder + "btn_close"));
  setBorderImage(shadow_, folder + "shadow_line.png");
}

}  // namespace gsk::coreui
