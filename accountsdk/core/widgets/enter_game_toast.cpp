#include "accountsdk/core/widgets/enter_game_toast.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>

#include "accountsdk/core/widgets/zk_overlay.h"
#include "accountsdk/core/widgets/zk_skin.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/skin/form.h"
#include "common/qt/skin/language.h"
#include "common/qt/skin/styles.h"

namespace gsk::zksdk {
namespace {

constexpr int kFadeInMilliseconds = 300;
constexpr int kShownMilliseconds = 2000;
constexpr int kFadeOutMilliseconds = 500;
constexpr int kSidePadding = 25;
constexpr int kStripEdge = 35;
constexpr char kPhoneColour[] = "#0098dc";

QSpacerItem* spacer(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical) {
  return new QSpacerItem(0, 0, horizontal, vertical);
}

/** Places the widget in the middle cell of a three-by-three grid of spacers. */
void centreInGrid(QGridLayout* grid, QWidget* widget) {
  grid->addItem(spacer(QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
  grid->addItem(spacer(QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
  grid->addWidget(widget, 1, 1);
  grid->addItem(spacer(QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
  grid->addItem(spacer(QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
}

}  // namespace

EnterGameToast::EnterGameToast(const QString& phone, QWidget* parent)
    : QtWidget(parent),
      phone_(phone),
      stripLayout_(named<QGridLayout>("gridLayout_2")),
      containerLayout_(named<QGridLayout>("gridLayout_3")),
      container_(named<QWidget>("widgetEnterGameContainer", this)),
      strip_(named<QWidget>("widgetEnterGame", container_)),
      label_(named<QLabel>("labelContent", strip_)) {
  setObjectName("EnterGameToast");
  resize(874, 444);
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_TransparentForMouseEvents);

  // The strip sits at the top centre.
  auto* grid = tightLayout<QGridLayout>(this);
  grid->setObjectName("gridLayout");
  grid->addItem(spacer(QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
  grid->addWidget(container_, 0, 1);
  grid->addItem(spacer(QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
  grid->addItem(spacer(QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);

  container_->setLayout(containerLayout_);
  containerLayout_->setSpacing(0);
  containerLayout_->addWidget(strip_, 0, 0);
  strip_->setLayout(stripLayout_);
  stripLayout_->setSpacing(0);
  centreInGrid(stripLayout_, label_);
  label_->setAlignment(Qt::AlignCenter);
  label_->setTextFormat(Qt::RichText);
  followSkin(this, &EnterGameToast::onAdjustUi);
}

EnterGameToast* EnterGameToast::showWelcome(const QString& phone) {
  auto* toast = new EnterGameToast(phone);
  zkOverlay().addWidget(toast, "background-color:#01000000");
  return toast;
}

QString EnterGameToast::text() const {
  return label_->text();
}

void EnterGameToast::onAdjustUi() {
  containerLayout_->setContentsMargins(dpiScale(QMargins(0, 28, 0, 0)));
  stripLayout_->setContentsMargins(dpiScale(QMargins(kSidePadding, 12, kSidePadding, 12)));
  container_->setFixedHeight(dpiScale(112));
  strip_->setFixedHeight(dpiScale(84));
  label_->setStyleSheet(labelStyle("#4d4d4d", dpiScale(24)));

  const int skinMode = dpiScaleFactor() < 1 ? 1 : 2;
  const QString edge = QString::number(dpiScale(kStripEdge));
  setOwnStyle(strip_, QString(R"(border-width: 0 %1 0 %1px; border-image: url("%2") 0 %1 0 %1 )"
                              R"(stretch stretch;background-color: transparent;)")
                          .arg(edge, skinImage(QString("common/welcome_bg_%1.png").arg(skinMode))));

  // The number comes from the server: it is text, never markup.
  label_->setText(
      fillRichText(zkText("<p>user<span style='color:#0098DC'>%1</span> welcome to game</p>"),
                   {phone_, kPhoneColour}));
  label_->adjustSize();
  strip_->setFixedWidth(label_->width() + 2 * dpiScale(kSidePadding));
}

void EnterGameToast::showEvent(QShowEvent* event) {
  QtWidget::showEvent(event);
  if (std::exchange(shownOnce_, true)) return;
  fade(1, kFadeInMilliseconds, false);
  QTimer::singleShot(kShownMilliseconds, Qt::PreciseTimer, this,
                     [this] { fade(0, kFadeOutMilliseconds, true); });
}

void EnterGameToast::fade(double to, int milliseconds, bool closeAfter) {
  auto* effect = new QGraphicsOpacityEffect(this);
  setGraphicsEffect(effect);
  auto* animation = new QPropertyAnimation(effect, "opacity", effect);
  animation->setDuration(milliseconds);
  animation->setStartValue(1 - to);
  animation->setEndValue(to);
  if (closeAfter) connect(animation, &QPropertyAnimation::finished, this, &QWidget::close);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace gsk::zksdk
