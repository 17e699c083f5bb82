#include "webview/windows/miniwebview/title_bar.h"

#include <QLabel>
#include <QPushButton>

#include "common/base/log.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/widgets/qt_widget.h"
#include "webview/windows/miniwebview/language_string_utility.h"

namespace gsk::glasswing {
namespace {

using Action = TitleBar::Action;
using Caption = LanguageStringUtility::Button;

constexpr int kHeight = 50;
constexpr int kMargin = 32;
constexpr int kGap = 24;
constexpr QSize kIconSize(44, 44);
constexpr QSize kGlyphSize(32, 32);
constexpr int kTitleFontSize = 16;
constexpr int kCaptionFontSize = 12;

struct ButtonKind {
  Action action;
  const char* objectName;
  const char* imageName;
  Caption caption;
};

constexpr ButtonKind kButtons[] = {
    {Action::Back, "pushButtonBack", "back", Caption::Back},
    {Action::Reload, "pushButtonReload", "reload", Caption::Refresh},
    {Action::Close, "pushButtonClose", "close", Caption::Close},
};

const ButtonKind& kindOf(Action action) {
  return kButtons[static_cast<size_t>(action)];
}

constexpr char kIconStyle[] =
    R"(QPushButton{image: url("%1normal.svg");background-color: transparent;border:none;})"
    R"(QPushButton:hover, QPushButton:pressed{image: url("%1hover.svg");})";
constexpr char kDisabledIconStyle[] = R"(QPushButton:disabled{image: url("%1disable.svg");})";
constexpr char kGlyphStyle[] =
    "QPushButton{border: none;color: %1;padding: 0;spacing: 0;text-align: left;}";

void SetButtonIcon(QPushButton* button, const QString& path) {
  QIcon icon;
  for (const auto mode : {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled}) {
    icon.addPixmap(QPixmap(path), mode);
  }
  button->setIcon(icon);
}

}  // namespace

TitleBar::TitleBar(const Theme& theme, QWidget* parent)
    : QWidget(parent), theme_(theme), label_(new QLabel(this)) {
  setObjectName("widgetTitleBar");
  setStyleSheet(QString("QWidget#widgetTitleBar {background-color:%1;}").arg(theme_.titleBar));
  label_->setObjectName("labelTitle");
  label_->setAlignment(Qt::AlignCenter);
  label_->setTextFormat(Qt::PlainText);

  for (const ButtonKind& kind : kButtons) {
    auto* button = buttons_[static_cast<size_t>(kind.action)] = new QPushButton(this);
    button->setObjectName(kind.objectName);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, &kind] { emit clicked(kind.action); });
  }
  AdjustUi();
}

void TitleBar::setTitle(const QString& title) {
  title_ = title;
  AdjustLayout();
}

void TitleBar::setReloadEnabled(bool enabled) {
  button(Action::Reload)->setEnabled(enabled);
}

void TitleBar::UpdateControllerButtons(std::optional<GamepadFamily> family) {
  if (family == GamepadFamily::Other || family == glyphs_) return;
  if (family) LOG_DEBUG("Find the gamepad type, need to update ui");
  glyphs_ = family;
  LOG_DEBUG("Controller type changed to: {}", family ? static_cast<int>(*family) + 1 : 0);
  AdjustUi();
}

void TitleBar::showGlyphPressed(Action action, bool pressed) {
  // Only an Xbox gamepad asks for its own glyphs: any other, and a press that comes while the
  // buttons show their icons, takes the PlayStation ones. The glyphs bring their own dark ground,
  // so one set serves both themes.
  SetButtonIcon(button(action),
                Theme::imagePath("button/dark/") +
                    QString("icon_%1_32x32_%2_%3.png")
                        .arg(kindOf(action).imageName,
                             glyphs_ == GamepadFamily::Xbox ? "xbox" : "playstation",
                             pressed ? "pressed" : "normal"));
}

void TitleBar::AdjustUi() {
  setFixedHeight(dpiScale(kHeight));
  label_->setStyleSheet(labelStyle(theme_.text, kTitleFontSize));
  for (const ButtonKind& kind : kButtons) glyphs_ ? showGlyph(kind.action) : showIcon(kind.action);
  AdjustLayout();
}

void TitleBar::paintEvent(QPaintEvent*) {
  paintStyleSheet(this);
}

void TitleBar::resizeEvent(QResizeEvent*) {
  AdjustLayout();
}

void TitleBar::showIcon(Action action) {
  QString style = kIconStyle;
  if (action == Action::Reload) style += kDisabledIconStyle;
  QPushButton* target = button(action);
  target->setStyleSheet(
      style.arg(theme_.folder("button") + "btn_" + kindOf(action).imageName + "_44x44_"));
  target->setIcon({});
  target->setText({});
  target->setFixedSize(dpiScale(kIconSize));
}

void TitleBar::showGlyph(Action action) {
  QFont font;
  font.setWeight(QFont::Medium);
  font.setPixelSize(dpiScale(kCaptionFontSize));

  QPushButton* target = button(action);
  showGlyphPressed(action, false);
  target->setIconSize(dpiScale(kGlyphSize));
  target->setStyleSheet(QString(kGlyphStyle).arg(theme_.text));
  target->setText(LanguageStringUtility::GetButtonText(kindOf(action).caption));
  target->setFont(font);
  target->setFixedSize(target->sizeHint());
}

void TitleBar::AdjustLayout() {
  const auto place = [this](QWidget* widget, int x) {
    widget->move(x, (height() - widget->height()) / 2);
  };
  QWidget* back = button(Action::Back);
  QWidget* reload = button(Action::Reload);
  QWidget* close = button(Action::Close);
  place(back, dpiScale(kMargin));
  place(close, width() - dpiScale(kMargin) - close->width());
  place(reload, close->x() - dpiScale(kGap) - reload->width());

  // The same room on both sides keeps the title in the middle of the window.
  const int side = std::max(back->geometry().right(), width() - reload->x()) + dpiScale(kGap);
  label_->setGeometry(side, 0, std::max(width() - 2 * side, 0), height());
  label_->ensurePolished();
  label_->setText(label_->fontMetrics().elidedText(title_, Qt::ElideRight, label_->width()));
}

}  // namespace gsk::glasswing
