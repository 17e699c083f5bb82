#include "accountsdk/core/webview/qt_web_view_internal_widget.h"

#include <QLabel>
#include <QPushButton>

#include "accountsdk/core/webview/zk_web_parts.h"
#include "accountsdk/core/webview/zk_web_profile.h"
#include "accountsdk/core/widgets/grid_image_widget.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"

namespace gsk::zksdk {
namespace {

constexpr char kBackground[] = "#F5F6FA";
constexpr int kShadowHeight = 16;

}  // namespace

QtWebViewInternalWidget::QtWebViewInternalWidget(QWidget* parent)
    : AccountWebWindow({}, zkWebProfile()),
      loading_(new ZkWebLoading(this)),
      errorPage_(new ZkErrorPage(this)),
      shadow_(new GridImageWidget(this)) {
  setParent(parent);
  setLayerContents(loading_, errorPage_);
  connect(errorPage_, &ZkErrorPage::clickPageErrorRefrash, states_, &LoadStates::retry);
  // A page from the history may bring its title after its load has finished: a new address is
  // owed its first title whenever that comes.
  connect(view_, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
    loadSucceeded_ = false;
    titleOwed_ = true;
    // One from the history has its title at once; a new document has but its address so far.
    const QString title = view_->title();
    if (!title.isEmpty() && !url.toString().contains(title)) onTitleChanged(title);
  });
  connect(view_, &QWebEngineView::titleChanged, this, [this] { titleOwed_ = false; });
  // What a failed document calls itself, often its own address, is no title for the error page.
  connect(states_, &LoadStates::stateChanged, this, [this](LoadStates::State state) {
    if (state == LoadStates::State::Failed && labelTitle_->text() == view_->title()) {
      labelTitle_->clear();
    }
  });
  connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) { loadSucceeded_ = ok; });

  shadow_->setObjectName("titleBarShadow");
  shadow_->setImage(skinImage("common/internal_web_titlebar.png"), 20, 0, 20, 0, 0, 0, 2560,
                    kShadowHeight, false);
  setTitleShadow(shadow_);
  setContentColour(kBackground);
  followSkin(this, &QtWebViewInternalWidget::onAdjustUi);
}

QString QtWebViewInternalWidget::title() const {
  return labelTitle_->text();
}

bool QtWebViewInternalWidget::takesPageTitle() const {
  return !loadSucceeded_ || titleOwed_;
}

void QtWebViewInternalWidget::onAdjustUi() {
  shadow_->setFixedHeight(dpiScale(kShadowHeight));
  layOutTitleBar({.height = 86, .backButton{64, 19, 48, 48}, .closeButton{38, 19, 48, 48}});
  labelTitle_->setStyleSheet(labelStyle("#000000", dpiScale(24)));
  backButton_->setStyleSheet(buttonStyle("common/btn_back_48x48"));
  closeButton_->setStyleSheet(buttonStyle("common/btn_close_48x48"));
}

}  // namespace gsk::zksdk
