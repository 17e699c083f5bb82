#include "common/qt/account/account_web_window.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/styles.h"

namespace gsk {
namespace {

constexpr int kBarEndWidth = 150;

/** A button in an end piece of the title bar, where it is placed by hand. */
QPushButton* titleButton(const char* name, QWidget* titleBar) {
  auto* button = named<QPushButton>(name, new QWidget(titleBar));
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

AccountWebWindow::AccountWebWindow(const LoadStates::Options& loading, QWebEngineProfile* profile)
    : titleBar_(named<QWidget>("widgetTitleBar", this)),
      backButton_(titleButton("pushButtonBack", titleBar_)),
      labelTitle_(named<QLabel>("labelTitle", titleBar_)),
      closeButton_(titleButton("pushButtonClose", titleBar_)),
      container_(named<QtWidget>("widgetWebViewContainer", this)),
      view_(new AccountWebView(container_, profile)),
      errorLayer_(named<QWidget>("widgetErrorPageContainer", container_)),
      loadingLayer_(named<QWidget>("widgetLoadingContainer", container_)),
      states_(new LoadStates(view_, {.loading = loadingLayer_, .error = errorLayer_}, loading)) {
  setObjectName("QtWebViewInternalWidget");
  setAttribute(Qt::WA_DeleteOnClose);
  buildTitleBar();

  auto* column = tightLayout<QVBoxLayout>(this);
  column->addWidget(titleBar_);
  column->addWidget(container_, 1);
  tightLayout<QGridLayout>(container_)->addWidget(view_);

  connect(container_, &QtWidget::resizeRect, this, [this](const QRect& rect) {
    errorLayer_->setGeometry(rect);
    loadingLayer_->setGeometry(rect);
  });
  connect(view_, &QWebEngineView::titleChanged, this, &AccountWebWindow::onTitleChanged);
  connect(view_, &AccountWebView::sendMsgToNative, this, &AccountWebWindow::sendMsgToNative);
  // A message that was already on its way must not act on the window that replaces this one.
  connect(this, &QtWidget::closeWidget, this, [this] { view_->disconnect(this); });
}

void AccountWebWindow::buildTitleBar() {
  labelTitle_->setAlignment(Qt::AlignCenter);
  labelTitle_->setTextFormat(Qt::PlainText);
  labelTitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  auto* row = tightLayout<QHBoxLayout>(titleBar_);
  row->addWidget(backButton_->parentWidget());
  row->addWidget(labelTitle_, 1);
  row->addWidget(closeButton_->parentWidget());
  connect(backButton_, &QPushButton::clicked, this, &AccountWebWindow::on_pushButtonBack_clicked);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

void AccountWebWindow::setTitle(const QString& title, bool followPageTitle) {
  labelTitle_->setText(title);
  followPageTitle_ = followPageTitle;
}

void AccountWebWindow::loadUrl(const QString& url) {
  states_->load(QUrl(url));
}

void AccountWebWindow::setLayerContents(QWidget* loading, QWidget* errorPage) {
  tightLayout<QGridLayout>(loadingLayer_)->addWidget(loading, 0, 0, Qt::AlignCenter);
  tightLayout<QGridLayout>(errorLayer_)->addWidget(errorPage, 0, 0, Qt::AlignCenter);
}

void AccountWebWindow::setTitleShadow(QWidget* shadow) {
  shadow_ = shadow;
  shadow_->setAttribute(Qt::WA_TransparentForMouseEvents);
  shadow_->raise();
}

void AccountWebWindow::layOutTitleBar(const TitleBarLook& look) {
  titleBar_->setFixedHeight(dpiScale(look.height));
  labelTitle_->setContentsMargins(0, 0, 0, dpiScale(look.titleBottomMargin));
  backButton_->setGeometry(dpiScale(look.backButton));
  closeButton_->setGeometry(dpiScale(look.closeButton));
  for (QPushButton* button : {backButton_, closeButton_}) {
    button->parentWidget()->setFixedWidth(dpiScale(kBarEndWidth));
  }
  placeTitleShadow();
}

void AccountWebWindow::setContentColour(const QString& colour) {
  view_->page()->setBackgroundColor(QColor(colour));
  setBackground(this, colour);
  setBackground(loadingLayer_, colour);
}

bool AccountWebWindow::takesPageTitle() const {
  return states_->state() != LoadStates::State::Failed;
}

void AccountWebWindow::resizeEvent(QResizeEvent* event) {
  QtWidget::resizeEvent(event);
  placeTitleShadow();
}

void AccountWebWindow::placeTitleShadow() {
  if (shadow_) shadow_->setGeometry(0, titleBar_->maximumHeight(), width(), shadow_->height());
}

void AccountWebWindow::on_pushButtonBack_clicked() {
  if (view_->pageAction(QWebEnginePage::Back)->isEnabled()) {
    view_->back();
  } else {
    close();
  }
}

void AccountWebWindow::onTitleChanged(const QString& title) {
  if (followPageTitle_ && takesPageTitle()) labelTitle_->setText(title);
}

}  // namespace gsk
