#include "webview/windows/miniwebview/load_notices.h"

#include <QLabel>
#include <QPushButton>

#include "common/qt/dpi_scale.h"
#include "common/qt/widgets/qt_animation_png_element.h"
#include "webview/windows/miniwebview/language_string_utility.h"

namespace gsk::glasswing {
namespace {

using PageText = LanguageStringUtility::Page;

constexpr char kNoticeColour[] = "#9B9B9B";
constexpr int kFontSize = 14;
constexpr int kLoadingFrames = 12;
constexpr int kMillisecondsPerFrame = 67;

constexpr char kRefreshStyle[] =
    R"(QPushButton{border-image: url("%1normal.png");background-color: transparent;)"
    R"(color: #141414;font-weight:bold;font-size: %2px;})"
    R"(QPushButton:hover, QPushButton:pressed, QPushButton:focus{)"
    R"(border-image: url("%1hover.png");outline: none;})";

QLabel* makeNotice(PageText text, QWidget* parent) {
  auto* label = new QLabel(LanguageStringUtility::GetPageText(text), parent);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

MiniWebViewErrorPage::MiniWebViewErrorPage(const Theme& theme, QWidget* parent)
    : QWidget(parent),
      icon_(new QWidget(this)),
      text_(makeNotice(PageText::NetworkError, this)),
      refresh_(new QPushButton(LanguageStringUtility::GetPageText(PageText::Refresh), this)) {
  setObjectName("widgetErrorPage");
  icon_->setObjectName("widgetPageErrorIcon");
  icon_->setStyleSheet(QString(R"(QWidget#widgetPageErrorIcon{image: url("%1network_error.png");)"
                               "background-color: transparent;border:none;}")
                           .arg(theme.folder("error")));
  refresh_->setObjectName("pushButtonPageErrorRefresh");
  refresh_->setCursor(Qt::PointingHandCursor);
  connect(refresh_, &QPushButton::clicked, this, &MiniWebViewErrorPage::clickPageErrorRefresh);
  AdjustUi();
}

void MiniWebViewErrorPage::AdjustUi() {
  setFixedSize(dpiScale(QSize(800, 264)));
  icon_->setGeometry(dpiScale(QRect(290, 0, 220, 150)));
  text_->setGeometry(dpiScale(QRect(0, 150, 800, 62)));
  text_->setStyleSheet(labelStyle(kNoticeColour, kFontSize));
  refresh_->setGeometry(dpiScale(QRect(286, 200, 228, 64)));
  refresh_->setStyleSheet(
      QString(kRefreshStyle).arg(Theme::imagePath("error/btn_refresh_")).arg(dpiScale(kFontSize)));
}

MiniWebViewLoading::MiniWebViewLoading(const Theme& theme, QWidget* parent)
    : QWidget(parent),
      player_(new QtAnimationPngElement(this)),
      text_(makeNotice(PageText::Loading, this)) {
  setObjectName("widgetLoading");
  player_->setImages(theme.folder("loading"), "loading", kLoadingFrames, kMillisecondsPerFrame);
  AdjustUi();
}

void MiniWebViewLoading::AdjustUi() {
  setFixedSize(dpiScale(QSize(631, 151)));
  player_->setGeometry(dpiScale(QRect(290, 0, 50, 50)));
  text_->setGeometry(dpiScale(QRect(0, 56, 631, 30)));
  text_->setStyleSheet(labelStyle(kNoticeColour, kFontSize));
}

void MiniWebViewLoading::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  player_->start();
}

void MiniWebViewLoading::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  player_->stop();
}

}  // namespace gsk::glasswing
