#include "accountsdk/core/widgets/zk_message_box.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "accountsdk/core/webview/account_pages.h"
#include "accountsdk/core/widgets/modal_loops.h"
#include "accountsdk/core/widgets/panel_parts.h"
#include "accountsdk/core/widgets/zk_overlay.h"
#include "accountsdk/core/widgets/zk_push_button.h"
#include "accountsdk/core/widgets/zk_skin.h"
#include "common/base/external_link.h"
#include "common/qt/consent/game_protocol.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"
#include "common/qt/skin/zk_texture_widget.h"

namespace gsk::zksdk {
namespace {

constexpr int kWidth = 1061;
constexpr int kTitleHeight = 142;
constexpr int kRadius = 8;
constexpr int kButtonWidth = 456;
constexpr int kFontSize = 24;

void stylePanel(QWidget* panel) {
  setOwnStyle(panel,
              QString("background-color:#ffffff;border-radius: %1px;").arg(dpiScale(kRadius)));
}

QString greyText(QFont::Weight weight = QFont::Normal) {
  return labelStyle("#4d4d4d", dpiScale(kFontSize), weight);
}

void styleTitleBar(QWidget* titleBar) {
  setBorderImage(titleBar, "common/messagebox_bg.png");
}

QLabel* contentLabelIn(QWidget* content) {
  auto* label = new QLabel(content);
  label->setWordWrap(true);
  label->setContextMenuPolicy(Qt::NoContextMenu);
  label->setTextFormat(Qt::RichText);
  return label;
}

}  // namespace

void openBoxLink(const QString& url, bool inSdk, int inWebView) {
  if (!inSdk) {
    openExternalLink(url.toStdString());
  } else if (inWebView != 0) {
    AccountPages::instance().open(url, {});
  } else {
    showAgreementPage(url);
  }
}

ZkMessageBox::ZkMessageBox(QWidget* parent)
    : QtWidgetMask(parent),
      content_(new QtWidget),
      contentLayout_(new QVBoxLayout(content_)),
      wholeWidget_(named<QWidget>("wholewidget", this)),
      titleBar_(named<QWidget>("title_bar_widget", wholeWidget_)),
      titleLabel_(addTitleLabel(titleBar_)),
      contentLabel_(contentLabelIn(content_)),
      shadow_(addShadow(wholeWidget_, 24)),
      texture_(new ZkTextureWidget(content_)) {
  setAttribute(Qt::WA_DeleteOnClose);
  tightLayout<QHBoxLayout>(this)->addWidget(wholeWidget_, 0, Qt::AlignCenter);
  stylePanel(wholeWidget_);
  QVBoxLayout* column = panelColumn(wholeWidget_);

  titleBar_->setFixedHeight(dpiScale(kTitleHeight));
  styleTitleBar(titleBar_);
  column->addWidget(titleBar_);

  content_->setParent(wholeWidget_);
  content_->setFixedWidth(dpiScale(kWidth));
  column->addWidget(content_);
  spaceContent(contentLayout_);
  contentLabel_->setStyleSheet(greyText());
  contentLayout_->addWidget(contentLabel_);
  // The shadow is softer from the first change of scale on, as designed.
  connect(&SkinAssist::instance(), &SkinAssist::adjustUi, this, &ZkMessageBox::onAdjustUi);
}

ZkMessageBox* ZkMessageBox::showMessage(const QString& title, const QString& content) {
  auto* box = new ZkMessageBox;
  box->initUi();
  box->setTitle(title);
  box->setContent(content);
  zkOverlay().addWidget(box, nullptr);
  return box;
}

void ZkMessageBox::initUi() {
  createButtons();
  connect(contentLabel_, &QLabel::linkActivated, this, &ZkMessageBox::OpenUrl);
  if (confirmButton_) {
    connect(confirmButton_, &QPushButton::clicked, this, &ZkMessageBox::buttonClicked);
    connect(confirmButton_, &QPushButton::clicked, this, &QWidget::close);
  }
}

void ZkMessageBox::createButtons() {
  confirmButton_ = named<ZkKeyPushButton>("pushButtonConfirm", content_);
  confirmButton_->setFixedWidth(dpiScale(kButtonWidth));
  confirmButton_->setText(zkText("Confirm"));
  contentLayout_->addWidget(confirmButton_, 0, Qt::AlignHCenter);
}

void ZkMessageBox::onAdjustUi() {
  updateUi();
}

void ZkMessageBox::updateUi() {
  stylePanel(wholeWidget_);
  shadow_->setBlurRadius(dpiScale(30));
  content_->setFixedWidth(dpiScale(kWidth));
  spaceContent(contentLayout_);
  titleBar_->setFixedHeight(dpiScale(kTitleHeight));
  titleLabel_->setStyleSheet(whiteTitleStyle());
  contentLabel_->setStyleSheet(greyText());
  if (confirmButton_) confirmButton_->setFixedWidth(dpiScale(kButtonWidth));
}

void ZkMessageBox::setTitle(const QString& title) {
  titleLabel_->setText(title);
}

void ZkMessageBox::setContent(const QString& content) {
  contentLabel_->setText(content);
  contentLabel_->adjustSize();
}

void ZkMessageBox::OpenUrl(const QString& url) {
  emit singalsOpenUrl(url);
  openBoxLink(url, openInSdk_, openInWebView_);
}

ZkMessageBoxEx::ZkMessageBoxEx(QWidget* parent) : ZkMessageBox(parent) {}

void ZkMessageBoxEx::createButtons() {
  auto* row = new QWidget(content_);
  auto* buttons = new QHBoxLayout(row);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(dpiScale(36));
  leftButton_ = named<ZkNormalPushButton>("pushButtonLeft", row);
  rightButton_ = named<ZkKeyPushButton>("pushButtonRight", row);
  for (QPushButton* button :
       {static_cast<QPushButton*>(leftButton_), static_cast<QPushButton*>(rightButton_)}) {
    button->setFixedWidth(dpiScale(kButtonWidth));
    buttons->addWidget(button);
  }
  contentLayout_->addWidget(row, 0, Qt::AlignHCenter);
  connect(rightButton_, &QPushButton::clicked, this, [this] { onClicked(kRightButton); });
  connect(leftButton_, &QPushButton::clicked, this, [this] { onClicked(kLeftButton); });
}

void ZkMessageBoxEx::onClicked(MessageBoxEvent event) {
  if (callback_) callback_(event);
  emit msgBoxEvent(event);
  if (closeOnClick_) close();
}

void ZkMessageBoxEx::updateUi() {
  ZkMessageBox::updateUi();
  if (leftButton_) leftButton_->setFixedWidth(dpiScale(kButtonWidth));
  if (rightButton_) rightButton_->setFixedWidth(dpiScale(kButtonWidth));
}

void ZkMessageBoxEx::showMessageBox(const QString& title, const QString& content,
                                    const QString& leftText, const QString& rightText,
                                    Callback callback, bool closeOnClick) {
  callback_ = std::move(callback);
  closeOnClick_ = closeOnClick;
  initUi();
  setTitle(title);
  setContent(content);
  leftButton_->setText(leftText);
  rightButton_->setText(rightText);
  zkOverlay().addWidget(this, nullptr);
  ModalLoops::instance().runUntilClosed(this);
}

ZkMessageBoxWithIcon::ZkMessageBoxWithIcon(QWidget* parent)
    : QtWidgetMask(parent),
      content_(new QtWidget),
      contentLayout_(new QVBoxLayout(content_)),
      wholeWidget_(named<QWidget>("wholewidget", this)),
      titleBar_(named<QWidget>("title_bar_widget", wholeWidget_)),
      titleLabel_(addTitleLabel(titleBar_)),
      closeButton_(addCloseButton(titleBar_)),
      labelLayout_(new QVBoxLayout),
      iconLabel_(new QLabel(content_)),
      contentLabel_(contentLabelIn(content_)),
      shadow_(addShadow(wholeWidget_, 24)),
      texture_(new ZkTextureWidget(content_)) {
  setAttribute(Qt::WA_DeleteOnClose);
  tightLayout<QHBoxLayout>(this)->addWidget(wholeWidget_);
  stylePanel(wholeWidget_);
  QVBoxLayout* column = panelColumn(wholeWidget_);

  titleBar_->setFixedHeight(dpiScale(kTitleHeight));
  styleTitleBar(titleBar_);
  connect(closeButton_, &QPushButton::clicked, this, [this] { OnCloseButtonClicked(); });
  column->addWidget(titleBar_);

  content_->setParent(wholeWidget_);
  content_->setFixedWidth(dpiScale(kWidth));
  column->addWidget(content_);
  spaceContent(contentLayout_);
  labelLayout_->setContentsMargins(0, 0, 0, 0);
  labelLayout_->setSpacing(dpiScale(24));
  labelLayout_->addWidget(iconLabel_, 0, Qt::AlignCenter);
  labelLayout_->addWidget(contentLabel_);
  contentLayout_->addLayout(labelLayout_);
  contentLabel_->setAlignment(Qt::AlignCenter);
  // Bold until the scale first changes, as designed.
  contentLabel_->setStyleSheet(greyText(QFont::Bold));
  connect(contentLabel_, &QLabel::linkActivated, this,
          [](const QString& url) { openBoxLink(url, false, -1); });
  connect(&SkinAssist::instance(), &SkinAssist::adjustUi, this, &ZkMessageBoxWithIcon::onAdjustUi);
}

void ZkMessageBoxWithIcon::onAdjustUi() {
  updateUi();
}

void ZkMessageBoxWithIcon::updateUi() {
  stylePanel(wholeWidget_);
  shadow_->setBlurRadius(dpiScale(24));
  titleBar_->setFixedSize(dpiScale(QSize(kWidth, kTitleHeight)));
  content_->setFixedWidth(dpiScale(kWidth));
  spaceContent(contentLayout_);
  labelLayout_->setSpacing(dpiScale(24));
  titleLabel_->setStyleSheet(whiteTitleStyle());
  contentLabel_->setStyleSheet(greyText());
  if (tipLabel_) tipLabel_->setStyleSheet(labelStyle("#9b9b9b", dpiScale(kFontSize)));
  placeTitleCloseButton(closeButton_, titleBar_);
}

void ZkMessageBoxWithIcon::showEvent(QShowEvent* event) {
  QtWidgetMask::showEvent(event);
  placeTitleCloseButton(closeButton_, titleBar_);
}

void ZkMessageBoxWithIcon::setTitle(const QString& title) {
  titleLabel_->setText(title);
}

void ZkMessageBoxWithIcon::setContent(const QString& content) {
  contentLabel_->setText(content);
  contentLabel_->adjustSize();
}

void ZkMessageBoxWithIcon::setIcon(const QString& path) {
  iconLabel_->setPixmap(QPixmap(path));
}

void ZkMessageBoxWithIcon::setTip(const QString& tip) {
  if (!tipLabel_) {
    tipLabel_ = new QLabel(content_);
    tipLabel_->setStyleSheet(greyText());
    tipLabel_->setWordWrap(true);
    tipLabel_->setAlignment(Qt::AlignCenter);
    tipLabel_->setContextMenuPolicy(Qt::NoContextMenu);
    labelLayout_->addWidget(tipLabel_);
  }
  tipLabel_->setText(tip);
  tipLabel_->adjustSize();
}

void ZkMessageBoxWithIcon::setCloseButtonVisible(bool visible) {
  closeButton_->setVisible(visible);
}

void ZkMessageBoxWithIcon::OnCloseButtonClicked() {
  close();
}

}  // namespace gsk::zksdk
