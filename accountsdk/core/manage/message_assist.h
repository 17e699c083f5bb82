#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

namespace gsk::zksdk {

/** The dialogs' keyboard and gamepad rules over the game: a Tab chain per dialog, a default
 *  button for Enter, Tab handlers of code-entry widgets and handlers of the gamepad's confirm and
 *  back buttons. A rule applies only to the dialog that the overlay shows on top. The newest
 *  registration comes first. Plugin thread. */
class MessageAssist : public QObject {
  Q_OBJECT

 public:
  enum GamepadButton { kConfirm = 0, kBack = 1 };

  static MessageAssist& instance();

  void setFocusWidget(QWidget* dialog, QAbstractButton* button);
  void removeFocusWidget(QWidget* dialog);
  void addTabItem(QWidget* dialog, QWidget* widget);
  void removeTabItems(QWidget* dialog);
  void addInputHandler(QWidget* widget, std::function<void(bool forward)> handler);
  void removeInputHandler(QWidget* widget);
  void addGamepadHandler(QWidget* dialog, int button, std::function<void(bool)> handler);
  void removeGamepadHandlers(QWidget* dialog);

  bool eventFilter(QObject* object, QEvent* event) override;
  /** Acts on a release only. */
  bool handleGamepadButton(bool pressed, int button);

  /** Whether the overlay shows this widget, or one that holds it, on top. */
  static bool isCurrentOverlayWidget(const QWidget* widget);

 private:
  struct TabGroup {
    QPointer<QWidget> dialog;
    std::vector<QPointer<QWidget>> chain;
  };
  struct DefaultButton {
    QPointer<QWidget> dialog;
    QPointer<QAbstractButton> button;
  };
  struct InputHandler {
    QPointer<QWidget> widget;
    std::function<void(bool)> handler;
  };
  struct GamepadHandler {
    QPointer<QWidget> dialog;
    std::function<void(bool)> handler;
  };

  bool navigateTab(bool forward, bool autoRepeat);
  bool dispatchTabInput(bool forward, bool autoRepeat);

  std::list<TabGroup> tabGroups_;
  std::list<DefaultButton> defaultButtons_;
  std::list<InputHandler> inputHandlers_;
  std::map<int, std::list<GamepadHandler>> gamepadHandlers_;
};

}  // namespace gsk::zksdk
