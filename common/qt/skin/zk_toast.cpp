#include "common/qt/skin/zk_toast.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "common/base/immortal.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"

namespace gsk {
namespace {

constexpr int kFadeMilliseconds = 300;
constexpr int kFontSize = 24;

QPoint middleOf(const QWidget* parent) {
  return parent ? parent->mapToGlobal(parent->rect().center())
                : QGuiApplication::primaryScreen()->geometry().center();
}

}  // namespace

void ZkToast::showToast(const QString& text, int showTime, QWidget* parent) {
  static Immortal<QPointer<ZkToast>> current;
  if (*current) (*current)->close();

  auto* toast = new ZkToast(text, parent);
  *current = toast;
  toast->fadeTo(1);
  toast->show();
  QTimer::singleShot(std::max(showTime - 2 * kFadeMilliseconds, 0), Qt::PreciseTimer, toast,
                     [toast] { toast->fadeTo(0); });
}

ZkToast::ZkToast(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::BypassWindowManagerHint | Qt::WindowTransparentForInput),
      label_(named<QLabel>("labelToast", text, this)) {
  for (const auto attribute :
       {Qt::WA_DeleteOnClose, Qt::WA_TranslucentBackground, Qt::WA_ShowWithoutActivating}) {
    setAttribute(attribute);
  }
  label_->setTextFormat(Qt::PlainText);
  tightLayout<QVBoxLayout>(this)->addWidget(label_);

  SkinAssist& assist = SkinAssist::instance();
  connect(&assist, &SkinAssist::adjustUi, this, &ZkToast::onAdjustUi);
  layOut(assist.skin().toast.scaledText ? dpiScale(kFontSize) : kFontSize);
}

void ZkToast::onAdjustUi() {
  layOut(dpiScale(kFontSize));
}

void ZkToast::layOut(int fontSize) {
  layout()->setContentsMargins(dpiScale(QMargins(34, 25, 34, 25)));
  label_->setStyleSheet(labelStyle("#ffffff", fontSize));
  const int widest = dpiScale(SkinAssist::instance().skin().toast.maxTextWidth);
  if (widest > 0 && (label_->wordWrap() || label_->sizeHint().width() > widest)) {
    label_->setFixedWidth(widest);
    label_->setMaximumHeight(dpiScale(60));
    label_->setWordWrap(true);
  }
  resize(label_->sizeHint()
             .expandedTo(label_->minimumSize())
             .boundedTo(label_->maximumSize())
             .grownBy(layout()->contentsMargins()));
  move(middleOf(parentWidget()) - rect().center());
}

void ZkToast::fadeTo(double opacity) {
  auto* effect = new QGraphicsOpacityEffect(this);
  setGraphicsEffect(effect);
  auto* fade = new QPropertyAnimation(effect, "opacity", effect);
  fade->setDuration(kFadeMilliseconds);
  fade->setStartValue(1 - opacity);
  fade->setEndValue(opacity);
  if (opacity == 0) connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
  fade->start();
}

void ZkToast::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), dpiScale(8), dpiScale(8));
}

}  // namespace gsk
