#include "webview/windows/miniwebview/title_bar_window.h"

#include <nlohmann/json.hpp>

#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "common/base/json.h"
#include "common/base/redact.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/qt_text.h"
#include "common/qt/web/web_view.h"
#include "webview/core/frame_wrapper.h"
#include "webview/windows/miniwebview/load_notices.h"
#include "webview/windows/miniwebview/mini_web_view_config.h"

namespace gsk::glasswing {
namespace {

constexpr double kPlainDpi = 96.0;
constexpr int kShadowHeight = 12;
/** How far down the window the error page and the loading indicator begin. */
constexpr double kNoticeDepth = 0.3;

const Theme& themeInForce(const ThemePair& themes) {
  const bool dark = MiniWebViewConfig::instance().GetStyle().theme_mode == ThemeMode::Dark;
  return dark ? themes.dark : themes.light;
}

void fill(QWidget* widget, const char* name, const char* colour) {
  widget->setObjectName(name);
  widget->setStyleSheet(QString("QWidget#%1 {background-color:%2;}").arg(name, colour));
}

void stack(QWidget* parent, std::initializer_list<QWidget*> children) {
  auto* layout = new QVBoxLayout(parent);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  for (QWidget* child : children) layout->addWidget(child);
}

}  // namespace

TitleBarWindow::TitleBarWindow(WebView* view, const ThemePair& themes,
                               const LoadStates::Options& loading)
    : theme_(themeInForce(themes)),
      view_(view),
      titleBar_(new TitleBar(theme_, this)),
      container_(new QtWidget(this)),
      errorLayer_(new QWidget(container_)),
      loadingLayer_(new QWidget(container_)),
      errorPage_(new MiniWebViewErrorPage(theme_, errorLayer_)),
      loading_(new MiniWebViewLoading(theme_, loadingLayer_)),
      titleShadow_(new QWidget(this)) {
  buildForm();
  states_ = new LoadStates(view_, {.loading = loadingLayer_, .error = errorLayer_}, loading);
  connect(states_, &LoadStates::stateChanged, this, &TitleBarWindow::onStateChanged);
  connect(errorPage_, &MiniWebViewErrorPage::clickPageErrorRefresh, states_, &LoadStates::retry);
  connect(container_, &QtWidget::resizeRect, this, &TitleBarWindow::placeLayers);
}

void TitleBarWindow::buildForm() {
  view_->setObjectName("webEngineView");
  errorLayer_->setObjectName("widgetErrorPageContainer");
  fill(container_, "widgetWebViewContainer", theme_.background);
  fill(loadingLayer_, "widgetLoadingContainer", theme_.background);
  stack(this, {titleBar_, container_});
  stack(container_, {view_});

  titleShadow_->setObjectName("titleShadow");
  titleShadow_->setAttribute(Qt::WA_TransparentForMouseEvents);
  titleShadow_->setStyleSheet(
      QString("QWidget#titleShadow {background-image:url(%1title_shadow_1x12.svg);"
              "background-color:transparent;border:none;background-repeat: repeat-x}")
          .arg(theme_.folder("title")));
}

void TitleBarWindow::Close() {
  finish(compactJson({{"code", 0}}), Ending::Closed);
}

void TitleBarWindow::fail(const char* message) {
  finish(compactJson({{"code", 1}, {"msg", message}}), Ending::Failed);
}

void TitleBarWindow::finish(const std::string& json, Ending ending) {
  if (std::exchange(closed_, true)) return;
  reportClosed(json, ending);
  FrameWrapper::removeWidget_Trellis(this);
}

// A page without a title, or one that failed, is given its address for one. That tells the player
// nothing and may carry the token.
void TitleBarWindow::showTitle(const QString& title) {
  const QUrl address = view_->url();
  const bool isAddress = title == "about:blank" || title == address.toString() ||
                         title == address.toString(QUrl::RemoveScheme).mid(2);
  titleBar_->setTitle(isAddress ? QString() : toQString(redact(title.toStdString())));
}

void TitleBarWindow::onStateChanged(LoadStates::State state) {
  titleBar_->setReloadEnabled(state != LoadStates::State::Loading);
  if (!isVisible()) return;
  // Keys must reach this window also while its view is hidden.
  view_->isVisible() ? view_->setFocus() : setFocus();
}

void TitleBarWindow::AdjustUi() {
  titleBar_->AdjustUi();
  errorPage_->AdjustUi();
  loading_->AdjustUi();
  placeLayers();
}

void TitleBarWindow::placeLayers() {
  errorLayer_->setGeometry(container_->rect());
  loadingLayer_->setGeometry(container_->rect());
  for (QWidget* notice : std::initializer_list<QWidget*>{errorPage_, loading_}) {
    notice->move((width() - notice->width()) / 2, static_cast<int>(height() * kNoticeDepth));
  }
  titleShadow_->setGeometry(0, titleBar_->height(), width(), dpiScale(kShadowHeight));
}

void TitleBarWindow::SetDpi(const QScreen* screen) {
  if (!screen) return;
  const int dpi = static_cast<int>(screen->logicalDotsPerInchX());
  if (std::exchange(appliedDpi_, dpi) == dpi) return;
  view_->setZoomFactor(dpi / kPlainDpi);
  setDpiScale(dpi / kPlainDpi);
  AdjustUi();
}

void TitleBarWindow::closeEvent(QCloseEvent*) {
  Close();
}

void TitleBarWindow::resizeEvent(QResizeEvent* event) {
  QtWidget::resizeEvent(event);
  SetDpi(screen());
}

void TitleBarWindow::showEvent(QShowEvent* event) {
  SetDpi(screen());
  if (const QWindow* native = window()->windowHandle()) {
    connect(native, &QWindow::screenChanged, this, &TitleBarWindow::SetDpi, Qt::UniqueConnection);
  }
  QtWidget::showEvent(event);
}

}  // namespace gsk::glasswing
