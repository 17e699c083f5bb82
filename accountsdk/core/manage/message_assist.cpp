#include "accountsdk/core/manage/message_assist.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include "platform/overlay/overlay_widget.h"

namespace gsk::zksdk {
namespace {

/** Removes the owner's entries, and those whose owner is gone: a dialog is usually forgotten from
 *  its destroyed signal, when its guard already reads null. */
template <class Entry, class Field, class Owner>
void removeEntriesOf(std::list<Entry>& entries, Field field, const Owner* owner) {
  entries.remove_if([&](const Entry& entry) { return !(entry.*field) || entry.*field == owner; });
}

bool isPlainTab(Qt::KeyboardModifiers modifiers) {
  return !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

MessageAssist& MessageAssist::instance() {
  static MessageAssist* const assist = new MessageAssist;
  return *assist;
}

bool MessageAssist::isCurrentOverlayWidget(const QWidget* widget) {
  if (!widget) return false;
  const auto* overlay = qobject_cast<const OverlayWidget*>(widget->window());
  const QWidget* current = overlay ? overlay->getCurrentWidget() : nullptr;
  return current && (current == widget || current->isAncestorOf(widget));
}

void MessageAssist::setFocusWidget(QWidget* dialog, QAbstractButton* button) {
  removeFocusWidget(nullptr);
  bool found = false;
  for (DefaultButton& entry : defaultButtons_) {
    if (entry.dialog == dialog) entry.button = button, found = true;
  }
  if (!found) defaultButtons_.push_front({dialog, button});
}

void MessageAssist::removeFocusWidget(QWidget* dialog) {
  removeEntriesOf(defaultButtons_, &DefaultButton::dialog, dialog);
}

void MessageAssist::addTabItem(QWidget* dialog, QWidget* widget) {
  removeEntriesOf(tabGroups_, &TabGroup::dialog, static_cast<QWidget*>(nullptr));
  for (TabGroup& group : tabGroups_) {
    if (group.dialog == dialog) return group.chain.emplace_back(widget), void();
  }
  tabGroups_.push_front({dialog, {widget}});
}

void MessageAssist::removeTabItems(QWidget* dialog) {
  removeEntriesOf(tabGroups_, &TabGroup::dialog, dialog);
}

void MessageAssist::addInputHandler(QWidget* widget, std::function<void(bool)> handler) {
  removeInputHandler(nullptr);
  bool found = false;
  for (InputHandler& entry : inputHandlers_) {
    if (entry.widget == widget) entry.handler = handler, found = true;
  }
  if (!found) inputHandlers_.push_front({widget, std::move(handler)});
}

void MessageAssist::removeInputHandler(QWidget* widget) {
  removeEntriesOf(inputHandlers_, &InputHandler::widget, widget);
}

void MessageAssist::addGamepadHandler(QWidget* dialog, int button,
                                      std::function<void(bool)> handler) {
  removeGamepadHandlers(nullptr);
  std::list<GamepadHandler>& entries = gamepadHandlers_[button];
  bool found = false;
  for (GamepadHandler& entry : entries) {
    if (entry.dialog == dialog) entry.handler = handler, found = true;
  }
  if (!found) entries.push_front({dialog, std::move(handler)});
}

void MessageAssist::removeGamepadHandlers(QWidget* dialog) {
  for (auto it = gamepadHandlers_.begin(); it != gamepadHandlers_.end();) {
    removeEntriesOf(it->second, &GamepadHandler::dialog, dialog);
    it = it->second.empty() ? gamepadHandlers_.erase(it) : std::next(it);
  }
}

bool MessageAssist::eventFilter(QObject* object, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(object, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers modifiers = key->modifiers();

  if (key->key() == Qt::Key_Tab && isPlainTab(modifiers)) {
    const bool forward = !(modifiers & Qt::ShiftModifier);
    const bool navigated = navigateTab(forward, key->isAutoRepeat());
    const bool dispatched = dispatchTabInput(forward, key->isAutoRepeat());
    if (navigated || dispatched) return true;
  } else if (key->key() == Qt::Key_Backtab && isPlainTab(modifiers)) {
    if (navigateTab(false, key->isAutoRepeat())) return true;
  } else if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
             !key->isAutoRepeat() &&
             !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
             !defaultButtons_.empty()) {
    const DefaultButton& newest = defaultButtons_.front();
    if (isCurrentOverlayWidget(newest.dialog) && newest.button) {
      emit newest.button->clicked(false);
      return true;
    }
  }
  return QObject::eventFilter(object, event);
}

bool MessageAssist::navigateTab(bool forward, bool autoRepeat) {
  const TabGroup* current = nullptr;
  for (const TabGroup& group : tabGroups_) {
    if (!group.dialog) continue;
    const auto* overlay = qobject_cast<const OverlayWidget*>(group.dialog->window());
    const QWidget* shown = overlay ? overlay->getCurrentWidget() : nullptr;
    if (!shown) return false;
    if (shown == group.dialog || shown->isAncestorOf(group.dialog)) {
      current = &group;
      break;
    }
  }
  if (!current) return false;
  if (autoRepeat) return true;

  // The focus moves on in whichever shown chain holds it: a page inside a dialog may keep a chain
  // of its own beside the dialog's.
  std::vector<QWidget*> chain;
  std::vector<QWidget*>::iterator focused;
  const auto liveChain = [&](const TabGroup& group) {
    chain.clear();
    for (const QPointer<QWidget>& widget : group.chain) {
      if (widget) chain.push_back(widget);
    }
    focused = std::find(chain.begin(), chain.end(), QApplication::focusWidget());
    return focused != chain.end();
  };
  const bool holdsFocus =
      std::any_of(tabGroups_.begin(), tabGroups_.end(), [&](const TabGroup& group) {
        return group.dialog && isCurrentOverlayWidget(group.dialog) && liveChain(group);
      });
  if (!holdsFocus) {
    liveChain(*current);
    if (chain.empty()) return true;
  }

  QWidget* next = nullptr;
  if (focused == chain.end()) {
    next = chain.front();
  } else if (forward) {
    next = std::next(focused) == chain.end() ? chain.front() : *std::next(focused);
  } else {
    next = focused == chain.begin() ? chain.back() : *std::prev(focused);
  }
  next->setFocus(Qt::OtherFocusReason);
  return true;
}

bool MessageAssist::dispatchTabInput(bool forward, bool autoRepeat) {
  if (autoRepeat || inputHandlers_.empty()) return false;
  // A handler may register or remove others.
  const std::list<InputHandler> handlers = inputHandlers_;
  for (const InputHandler& entry : handlers) {
    if (entry.handler) entry.handler(forward);
  }
  return true;
}

bool MessageAssist::handleGamepadButton(bool pressed, int button) {
  if (pressed) return false;
  const auto found = gamepadHandlers_.find(button);
  if (found == gamepadHandlers_.end() || found->second.empty()) return false;
  const GamepadHandler newest = found->second.front();
  if (!isCurrentOverlayWidget(newest.dialog) || !newest.handler) return false;
  newest.handler(true);
  return true;
}

}  // namespace gsk::zksdk
