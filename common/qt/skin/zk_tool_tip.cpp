#include "common/qt/skin/zk_tool_tip.h"

#include <QLabel>
#include <QPointer>

#include "common/base/immortal.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/skin_assist.h"
#include "common/qt/skin/styles.h"

namespace gsk {
namespace {

constexpr int kLineHeight = 40;
constexpr QPoint kOffScreen(-1000, -1000);

struct SideLook {
  /** The room that the triangle takes beside the bubble. */
  QMargins room;
  QSize triangle;
  const char* bubbleImage;
  const char* triangleImage;
};

constexpr SideLook kSides[] = {
    {{12, 0, 0, 0}, {12, 24}, "common/tooltip_left.png", "common/tooltip_triangle_left.png"},
    {{0, 0, 0, 12}, {25, 12}, "common/tooltip_bottom.png", "common/tooltip_triangle_bottom.png"},
    {{0, 0, 12, 0}, {12, 24}, "common/tooltip_left.png", "common/tooltip_triangle_right.png"},
};

QPointer<ZkToolTip>& current() {
  static Immortal<QPointer<ZkToolTip>> tip;
  return *tip;
}

const Skin::ToolTip& look() {
  return SkinAssist::instance().skin().toolTip;
}

QPoint trianglePosition(ZkToolTip::Side side, const QRect& bubble, const QSize& triangle) {
  if (side == ZkToolTip::Side::Bottom) {
    return {bubble.left() + (bubble.width() - triangle.width()) / 2, bubble.bottom()};
  }
  return {side == ZkToolTip::Side::Left ? 0 : bubble.right(),
          bubble.top() + (bubble.height() - triangle.height()) / 2};
}

}  // namespace

void ZkToolTip::showToolTip(const QString& text, QWidget* anchor, Side side, Placement placement,
                            QPoint offset) {
  QPointer<ZkToolTip>& tip = current();
  if (!tip) tip = new ZkToolTip(anchor ? anchor->window() : nullptr);
  tip->setText(text);
  tip->setSide(side);
  tip->move((anchor ? tip->positionBeside(anchor, placement) : kOffScreen) + offset);
  tip->raise();
  tip->show();

  // The overlay's frame outlives a dialog, and a hidden anchor gets no leave event.
  disconnect(tip->anchorWatch_);
  if (anchor) tip->anchorWatch_ = connect(anchor, &QObject::destroyed, tip, hideToolTip);
}

void ZkToolTip::hideToolTip() {
  if (ZkToolTip* tip = current()) {
    current().clear();
    disconnect(tip->anchorWatch_);
    tip->hide();
    tip->deleteLater();
  }
}

ZkToolTip::ZkToolTip(QWidget* parent)
    : QWidget(parent),
      container_(named<QWidget>("widgetContainer", this)),
      label_(named<QLabel>("labelText", container_)),
      triangle_(named<QWidget>("triangleWidget", this)) {
  setObjectName("ZkStatusToolTip");
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->setTextFormat(Qt::PlainText);
}

void ZkToolTip::setText(const QString& text) {
  label_->setText(text);
  label_->setStyleSheet(labelStyle("#ffffff", dpiScale(look().fontSize)));
  label_->ensurePolished();
  const int advance = label_->fontMetrics().horizontalAdvance(text);
  const int widest = dpiScale(look().maxTextWidth);
  const int lines = widest > 0 ? advance / widest + 1 : 1;
  label_->setWordWrap(lines > 1);
  label_->resize(lines > 1 ? widest : advance, lines * dpiScale(kLineHeight));
}

void ZkToolTip::setSide(Side side) {
  const SideLook& sideLook = kSides[static_cast<size_t>(side)];
  const QMargins room = dpiScale(sideLook.room);
  const QMargins padding = dpiScale(look().padding[static_cast<size_t>(side)]);

  label_->move(padding.left(), padding.top());
  container_->setGeometry({QPoint(room.left(), room.top()), label_->size().grownBy(padding)});
  setOwnStyle(container_, QString(R"(border-width: 10px;background-color: transparent;)"
                                  R"(border-image: url("%1") 10 10 10 10 stretch stretch;)")
                              .arg(skinImage(sideLook.bubbleImage)));
  setFixedSize(container_->size().grownBy(room));

  triangle_->resize(dpiScale(sideLook.triangle));
  triangle_->move(trianglePosition(side, container_->geometry(), triangle_->size()));
  setBorderImage(triangle_, sideLook.triangleImage);
}

QPoint ZkToolTip::positionBeside(const QWidget* anchor, Placement placement) const {
  const QRect around = anchor->rect();
  const QPoint centred((around.width() - width()) / 2, (around.height() - height()) / 2);
  const QPoint positions[] = {{-width(), centred.y()},
                              {centred.x(), -height()},
                              {around.right(), centred.y()},
                              {centred.x(), around.bottom()}};
  const QPoint global = anchor->mapToGlobal(positions[static_cast<size_t>(placement)]);
  return parentWidget() ? parentWidget()->mapFromGlobal(global) : global;
}

}  // namespace gsk
