#include "platform/overlay/frame.h"

#include <algorithm>
#include <ranges>

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QScreen>

#include "platform/overlay/window_system.h"

namespace gsk::trellis {
namespace {

constexpr QRgb kOwnBackground = 0x20242e;
constexpr std::chrono::milliseconds kWithdrawalPoll{10};
// A manager that never lets go of a hidden window still gets the frame shown after a second.
constexpr int kMostWithdrawalPolls = 100;

bool holdsFocus(const QWidget* widget, const QWidget* focus) {
  return widget == focus || widget->isAncestorOf(focus);
}

QRect centred(QSize size, const QRect& area) {
  const QSize margin = (area.size() - size) / 2;
  return {area.topLeft() + QPoint(margin.width(), margin.height()), size};
}

}  // namespace

Frame::Frame()
    : OverlayWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), backdrop_(new QWidget(this)) {
  setObjectName("trellisFrame");
  setAttribute(Qt::WA_TranslucentBackground);
  place_ = centred(kOwnSize, screen()->availableGeometry());
  setGeometry(place_);
  backdrop_->setAttribute(Qt::WA_StyledBackground);
  withdrawalWait_.setSingleShot(true);
  withdrawalWait_.setInterval(kWithdrawalPoll);
  connect(&withdrawalWait_, &QTimer::timeout, this, &Frame::refresh);
  create();
  windowHandle()->installEventFilter(this);
}

Frame::~Frame() {
  // The widgets go while this object is whole: their destructors may still call into it.
  blockSignals(true);
  allowed_ = false;
  hide();
  for (QObject* child : children()) child->removeEventFilter(this);
  const auto isGuest = [this](QObject* child) {
    return child != backdrop_ && child->isWidgetType();
  };
  while (std::ranges::any_of(children(), isGuest))
    delete *std::ranges::find_if(children(), isGuest);
}

QWidget* Frame::getCurrentWidget() const {
  for (const Entry& entry : stack_ | std::views::reverse) {
    QWidget* widget = entry.widget;
    if (widget && !widget->isHidden() && !widget->testAttribute(Qt::WA_TransparentForMouseEvents)) {
      return widget;
    }
  }
  return nullptr;
}

void Frame::add(QWidget* widget, const QString& backdropStyle) {
  if (const auto known = find(widget); known != stack_.end()) stack_.erase(known);
  if (widget->parentWidget() != this || widget->isWindow()) widget->setParent(this, Qt::Widget);
  stack_.push_back({widget, backdropStyle});
  occupied_ = true;
  widget->installEventFilter(this);
  connect(widget, &QObject::destroyed, this, &Frame::refreshSoon, Qt::UniqueConnection);
  widget->raise();
  arrange();
  widget->show();
  refresh();
}

void Frame::remove(QWidget* widget) {
  if (widget->parentWidget() != this) return;
  widget->removeEventFilter(this);
  if (const auto known = find(widget); known != stack_.end()) stack_.erase(known);
  widget->hide();
  widget->setParent(nullptr);
  refreshSoon();
}

void Frame::clear() {
  for (const Entry& entry : std::exchange(stack_, {})) {
    if (entry.widget) entry.widget->hide();
  }
  allowed_ = true;
  refresh();
}

void Frame::setAllowed(bool allowed) {
  allowed_ = allowed;
  refresh();
}

void Frame::follow(uint64_t gameWindow, const WindowState& state) {
  if (gameWindow != gameWindow_ && state.exists) {
    gameWindow_ = gameWindow;
    hide();  // the owner is announced when the window is shown
    std::unique_ptr<QWindow> owner(QWindow::fromWinId(gameWindow));
    windowHandle()->setTransientParent(owner.get());
    owner_ = std::move(owner);
  }
  gameVisible_ = state.visible;
  if (state.exists) place_ = {state.x, state.y, state.width, state.height};
  if (geometry() != place_) setGeometry(place_);
  refresh();
}

void Frame::reclaimFocus() {
  if (isVisible() && getCurrentWidget()) passFocus(gameWindow_, winId());
}

std::vector<Frame::Entry>::iterator Frame::find(const QObject* widget) {
  return std::ranges::find_if(stack_, [&](const Entry& entry) { return entry.widget == widget; });
}

bool Frame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle()) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) catchUpOnActivation();
    return false;
  }
  const auto entry = find(watched);
  auto* widget = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::Close:
      // Whether the widget accepts is known only afterwards, by its being hidden.
      if (entry != stack_.end()) entry->closing = true;
      refreshSoon();
      break;
    case QEvent::ShowToParent:
      if (entry == stack_.end() && widget->parentWidget() == this) {
        stack_.push_back({widget});
        occupied_ = true;
        widget->raise();
      }
      refreshSoon();
      break;
    case QEvent::HideToParent:
    case QEvent::ParentChange:
    case QEvent::Resize:
    case QEvent::Move:
      refreshSoon();
      break;
    default:
      break;
  }
  return false;
}

// Deferred, so that the frame does not blink when one widget replaces another.
void Frame::refreshSoon() {
  if (std::exchange(refreshPending_, true)) return;
  const auto run = [this] {
    refreshPending_ = false;
    dropDeparted();
    refresh();
  };
  QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
}

void Frame::dropDeparted() {
  std::erase_if(stack_, [this](const Entry& entry) {
    return !entry.widget || entry.widget->parentWidget() != this ||
           (entry.closing && entry.widget->isHidden());
  });
  for (Entry& entry : stack_) entry.closing = false;
}

void Frame::refresh() {
  const bool wanted = allowed_ && std::ranges::any_of(stack_, [](const Entry& entry) {
                        return entry.widget && !entry.widget->isHidden();
                      });
  arrange();
  if (wanted) setTakesInput(getCurrentWidget() != nullptr);
  setOnScreen(wanted && gameVisible_);
  maskOpaqueFrame();
  moveFocusTo(getCurrentWidget());

  if (std::exchange(wanted_, wanted) != wanted) emit wantedChanged(wanted);
  if (stack_.empty() && std::exchange(occupied_, false)) emit emptied();
}

void Frame::arrange() {
  // A copy: a widget may change the stack from its resize event.
  for (const Entry& entry : std::vector(stack_)) {
    if (QWidget* widget = entry.widget) {
      const QSize fitted =
          size().boundedTo(widget->maximumSize()).expandedTo(widget->minimumSize());
      widget->setGeometry(centred(fitted, rect()));
    }
  }

  QWidget* current = getCurrentWidget();
  backdrop_->setVisible(current != nullptr);
  if (!current) return;
  backdrop_->setGeometry(rect());
  backdrop_->stackUnder(current);
  const QString& style = find(current)->backdropStyle;
  if (backdrop_->styleSheet() != style) backdrop_->setStyleSheet(style);
}

void Frame::moveFocusTo(QWidget* current) {
  if (std::exchange(focused_, current) == current || !current) return;
  if (holdsFocus(current, focusWidget())) return;
  (current->focusWidget() ? current->focusWidget() : current)->setFocus();
}

// Once the frame has hidden while it had the keyboard, Qt overlooks the focus that comes back to it
// when it shows again, and would leave its widgets without the keyboard.
void Frame::catchUpOnActivation() {
  if (!isActiveWindow() && focusedWindow() == winId()) QApplication::setActiveWindow(this);
}

void Frame::setTakesInput(bool takesInput) {
  if (windowHandle()->flags().testFlag(Qt::WindowTransparentForInput) != takesInput) return;
  setAttribute(Qt::WA_ShowWithoutActivating, !takesInput);
  windowHandle()->setFlag(Qt::WindowTransparentForInput, !takesInput);
  windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, !takesInput);
  if (!isVisible() || gameWindow_ == 0) return;
  takesInput ? passFocus(gameWindow_, winId()) : passFocus(winId(), gameWindow_);
}

void Frame::setOnScreen(bool onScreen) {
  if (!onScreen) withdrawalPolls_ = 0;
  if (onScreen == isVisible()) return;
  if (!onScreen) return hide();
  if (awaitsWithdrawal()) return;
  const bool needsPicture = gameWindow_ != 0 && !windowsCanBeTranslucent();
  gamePicture_ = needsPicture ? screen()->grabWindow(gameWindow_) : QPixmap();
  placeRepeated_ = false;
  setGeometry(place_);
  showNormal();
}

// X11's rules for clients let a window that was hidden be shown again only once the window manager
// has let go of it. A show before that can come to nothing: the manager may still be restoring the
// frame along with the game, whose window it belongs to, and then finish hiding it, which leaves
// the frame off the screen while Qt takes it for shown.
bool Frame::awaitsWithdrawal() {
  if (withdrawalPolls_ < kMostWithdrawalPolls && managerHolds(winId())) {
    ++withdrawalPolls_;
    withdrawalWait_.start();
    return true;
  }
  withdrawalPolls_ = 0;
  return false;
}

// A still picture must not hide the running game for the sake of a toast.
void Frame::maskOpaqueFrame() {
  QRegion region;
  if (!gamePicture_.isNull() && !getCurrentWidget()) {
    for (const Entry& entry : stack_) {
      const QWidget* widget = entry.widget;
      if (!widget || widget->isHidden()) continue;
      const QRegion content = widget->childrenRegion().translated(widget->pos());
      region += content.isEmpty() ? widget->geometry() : content;
    }
  }
  if (region != mask()) setMask(region);
}

// Tab stays inside the current widget.
bool Frame::focusNextPrevChild(bool next) {
  const QWidget* current = getCurrentWidget();
  QWidget* const start = focusWidget() ? focusWidget() : this;
  const auto step = next ? &QWidget::nextInFocusChain : &QWidget::previousInFocusChain;
  for (QWidget* other = (start->*step)(); current && other != start; other = (other->*step)()) {
    if (holdsFocus(current, other) && other->isVisible() && other->isEnabled() &&
        !other->focusProxy() && (other->focusPolicy() & Qt::TabFocus)) {
      other->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      break;
    }
  }
  return true;
}

// Closing the frame would leave its widgets' callers without an answer.
void Frame::closeEvent(QCloseEvent* event) {
  event->ignore();
}

// While the window manager takes the frame over, Qt can read a passing position and never learn the
// final one, which would misplace every pop-up. Asking for the place once more brings an answer.
void Frame::moveEvent(QMoveEvent* event) {
  if (!event->spontaneous() || geometry() == place_ || std::exchange(placeRepeated_, true)) return;
  QMetaObject::invokeMethod(
      this, [this] { setGeometry(place_); }, Qt::QueuedConnection);
}

void Frame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (gameWindow_ == 0) painter.fillRect(rect(), QColor(kOwnBackground));
  if (!gamePicture_.isNull()) painter.drawPixmap(rect(), gamePicture_);
}

void Frame::resizeEvent(QResizeEvent*) {
  arrange();
}

}  // namespace gsk::trellis
