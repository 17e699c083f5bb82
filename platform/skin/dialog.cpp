#include "platform/skin/dialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "common/base/immortal.h"

namespace gsk::skin {
namespace {

constexpr std::chrono::milliseconds kFrontPeriod(500);
constexpr QSize kLargestWindow(8192, 8192);

/** The dialogs that have not yet finished their run, oldest first. */
std::vector<Dialog*>& running() {
  static Immortal<std::vector<Dialog*>> dialogs;
  return *dialogs;
}

QRect workAreaAt(QPoint point) {
  const QScreen* screen = QGuiApplication::screenAt(point);
  return (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
}

}  // namespace

Dialog::Dialog(const char* skinFile)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), form_(loadForm(skinFile, this)) {
  setAttribute(Qt::WA_QuitOnClose, false);
  if (form_->property("rounded").toBool() && screenBlends()) {
    setAttribute(Qt::WA_TranslucentBackground);
  }
  setObjectName(form_->objectName());
  setFixedSize(form_->size());
  form_->setObjectName("form");
  form_->setMinimumSize(0, 0);
  form_->setMaximumSize(kLargestWindow);
  // No button shows a focus ring until the player reaches for the keyboard.
  setFocus();
}

Dialog::~Dialog() {
  std::erase(running(), this);
  // The native window refers to its owner's, so it goes first.
  destroy();
}

void Dialog::runModal(const ModalRun& run) {
  if (finished_) return;
  run_ = run;
  running().push_back(this);
  attachToOwner();
  InitWindow();
  if (finished_) return;
  move(startPosition());
  show();
  if (run_.takesFocus) QWidget::activateWindow();
  loop_.exec();
  finish();
}

void Dialog::attachToOwner() {
  setWindowTitle(QString::fromStdString(run_.title));
  setWindowFlag(Qt::WindowStaysOnTopHint, run_.exclusive);
  setAttribute(Qt::WA_ShowWithoutActivating, !run_.takesFocus);
  setWindowRole(QString::fromStdString(run_.windowClass));
  ownerBlock_.emplace(run_.owner);
  if (run_.exclusive) {
    if (run_.insists) addTimer(kFrontPeriod, [this] { returnToFront(); })->start();
  } else if (run_.owner) {
    // Qt sees a private stand-in for the owner, so only the window manager acts on the modality.
    setWindowModality(Qt::WindowModal);
    create();
    ownerWindow_.reset(QWindow::fromWinId(run_.owner));
    windowHandle()->setTransientParent(ownerWindow_.get());
    if (!windowBounds(run_.owner)) skin::activateWindow(run_.owner);
  }
}

void Dialog::returnToFront() {
  if (running().back() != this || !isVisible()) return;
  if (isMinimized()) skin::activateWindow(id());
  raise();
}

void Dialog::finish() {
  if (std::exchange(finished_, true)) return;
  std::erase(running(), this);
  for (Dialog* other : std::vector(running())) {
    if (other->owner() == internalWinId() && other->owner() != 0) other->finish();
  }
  ownerBlock_.reset();
  hide();
  handBackKeyboard();
  loop_.quit();
}

void Dialog::handBackKeyboard() const {
  const auto& dialogs = running();
  const auto next = std::find_if(dialogs.rbegin(), dialogs.rend(), std::mem_fn(&Dialog::isVisible));
  skin::activateWindow(next != dialogs.rend() ? (*next)->id() : run_.owner);
}

void Dialog::setWindowSize(QSize size) {
  if (size.isEmpty()) return;
  setFixedSize(size.boundedTo(kLargestWindow));
  if (isVisible()) move(Dialog::startPosition());
}

QPoint Dialog::startPosition() const {
  const auto owner = run_.exclusive ? std::nullopt : windowBounds(run_.owner);
  const QRect screen = workAreaAt(owner ? owner->center() : QCursor::pos());
  const QRect area = owner.value_or(screen);
  const int x = area.x() + (area.width() - width()) / 2;
  const int y = area.y() + (area.height() - height()) / 2;
  return {std::max(screen.x(), std::min(x, screen.x() + screen.width() - width())),
          std::max(screen.y(), std::min(y, screen.y() + screen.height() - height()))};
}

void Dialog::onClick(const char* button, std::function<void()> action) {
  auto* found = findChild<QAbstractButton*>(button);
  if (!found) found = control<QPushButton>(button);
  found->setCursor(Qt::PointingHandCursor);
  if (found->focusPolicy() != Qt::NoFocus) found->setFocusPolicy(Qt::TabFocus);
  connect(found, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
    if (!finished_) action();
  });
}

QTimer* Dialog::addTimer(std::chrono::milliseconds period, std::function<void()> action) {
  auto* timer = new QTimer(this);
  timer->setInterval(period);
  connect(timer, &QTimer::timeout, this, [this, action = std::move(action)] {
    if (!finished_) action();
  });
  return timer;
}

bool Dialog::event(QEvent* event) {
  if (event->type() == QEvent::Show) awaitsFirstPaint_ = true;
  if (event->type() == QEvent::Paint && std::exchange(awaitsFirstPaint_, false)) {
    QTimer::singleShot(0, this, [this] {
      if (finished_) return;
      confirmPosition();
      onAppeared();
    });
  }
  return QWidget::event(event);
}

// Qt asks where the window is while the window manager is still framing it, and may keep that
// answer. Menus and dragging would then be off.
void Dialog::confirmPosition() {
  const auto bounds = windowBounds(id());
  if (bounds && bounds->topLeft() != pos()) move(bounds->topLeft());
}

void Dialog::closeEvent(QCloseEvent* event) {
  event->ignore();  // accepting would let Qt destroy the native window under the running handlers
  finish();
}

void Dialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  auto* button = qobject_cast<QPushButton*>(focusWidget());
  if (event->key() == Qt::Key_Escape) {
    finish();
  } else if (enter && button) {
    button->click();
  } else {
    QWidget::keyPressEvent(event);
  }
}

void Dialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) grip_ = event->globalPos() - pos();
}

void Dialog::mouseMoveEvent(QMouseEvent* event) {
  if (grip_ && event->buttons() & Qt::LeftButton) move(event->globalPos() - *grip_);
}

void Dialog::mouseReleaseEvent(QMouseEvent*) {
  grip_.reset();
}

void Dialog::resizeEvent(QResizeEvent*) {
  form_->setGeometry(rect());
}

}  // namespace gsk::skin
