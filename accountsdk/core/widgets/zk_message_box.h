#pragma once

#include <functional>

#include "common/qt/skin/qt_widget_mask.h"

class QGraphicsDropShadowEffect;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace gsk {
class ZkTextureWidget;
}

namespace gsk::zksdk {

class ZkKeyPushButton;
class ZkNormalPushButton;

/** The result of a two-button box. */
enum MessageBoxEvent : int { kRightButton = 0, kLeftButton = 1 };

/** A panel on the mask with a title, a rich text and one confirm button. Its links open in the
 *  system's browser, or inside the library. It is deleted when closed. */
class ZkMessageBox : public QtWidgetMask {
  Q_OBJECT

 public:
  explicit ZkMessageBox(QWidget* parent = nullptr);

  /** Makes a box and puts it over the game. The content is rich text: place outside values in it
   *  with fillRichText, which escapes them. */
  static ZkMessageBox* showMessage(const QString& title, const QString& content);

  /** The creator calls it once, after construction. */
  virtual void initUi();

  void setTitle(const QString& title);
  /** Rich text, as for showMessage. */
  void setContent(const QString& content);
  /** Whether links open inside the library instead of the system's browser. */
  void setOpenUrlInSdk(bool inSdk) { openInSdk_ = inSdk; }
  /** Inside the library: non-zero for its web window, zero for the agreement view. */
  void setOpenUrlInWebView(int inWebView) { openInWebView_ = inWebView; }

  QLabel* contentLabel() const { return contentLabel_; }

 signals:
  void buttonClicked();
  void singalsOpenUrl(const QString& url);

 protected:
  virtual void updateUi();
  virtual void createButtons();

  void OpenUrl(const QString& url);

  QtWidget* const content_;
  QVBoxLayout* const contentLayout_;
  ZkKeyPushButton* confirmButton_ = nullptr;

 private:
  void onAdjustUi();

  QWidget* const wholeWidget_;
  QWidget* const titleBar_;
  QLabel* const titleLabel_;
  QLabel* const contentLabel_;
  QGraphicsDropShadowEffect* shadow_;
  ZkTextureWidget* const texture_;
  bool openInSdk_ = false;
  int openInWebView_ = -1;
};

/** The same box with a cancelling button on the left and a confirming one on the right. */
class ZkMessageBoxEx : public ZkMessageBox {
  Q_OBJECT

 public:
  using Callback = std::function<void(MessageBoxEvent)>;

  explicit ZkMessageBoxEx(QWidget* parent = nullptr);

  /** Puts the box over the game and returns once it has closed, running the overlay's loop
   *  meanwhile. A click calls back, emits msgBoxEvent and, with closeOnClick, closes the box. */
  void showMessageBox(const QString& title, const QString& content, const QString& leftText,
                      const QString& rightText, Callback callback, bool closeOnClick = true);

  ZkNormalPushButton* leftButton() const { return leftButton_; }
  ZkKeyPushButton* rightButton() const { return rightButton_; }

 signals:
  void msgBoxEvent(gsk::zksdk::MessageBoxEvent event);

 protected:
  void updateUi() override;
  void createButtons() override;

 private:
  void onClicked(MessageBoxEvent event);

  bool closeOnClick_ = true;
  ZkKeyPushButton* rightButton_ = nullptr;
  ZkNormalPushButton* leftButton_ = nullptr;
  Callback callback_;
};

/** The base of the boxes with an icon: title, close button, icon, content and an optional grey
 *  tip. A subclass makes and connects its buttons. */
class ZkMessageBoxWithIcon : public QtWidgetMask {
  Q_OBJECT

 public:
  explicit ZkMessageBoxWithIcon(QWidget* parent = nullptr);

  void setTitle(const QString& title);
  /** Rich text, as for ZkMessageBox::showMessage. */
  void setContent(const QString& content);
  /** A resource path, such as skinImage("common/success_icon.png"). */
  void setIcon(const QString& path);
  void setTip(const QString& tip);
  void setCloseButtonVisible(bool visible);
  /** Read by subclasses that let the gamepad press their buttons while shown. */
  void setGamepadEnabled(bool enabled) { gamepadEnabled_ = enabled; }
  bool gamepadEnabled() const { return gamepadEnabled_; }

 protected:
  virtual void updateUi();
  virtual void createButtons() = 0;
  virtual void OnCloseButtonClicked();

  void showEvent(QShowEvent* event) override;

  QtWidget* const content_;
  QVBoxLayout* const contentLayout_;

 private:
  void onAdjustUi();

  QWidget* const wholeWidget_;
  QWidget* const titleBar_;
  QLabel* const titleLabel_;
  QPushButton* const closeButton_;
  QVBoxLayout* const labelLayout_;
  QLabel* const iconLabel_;
  QLabel* const contentLabel_;
  QLabel* tipLabel_ = nullptr;
  QGraphicsDropShadowEffect* shadow_;
  ZkTextureWidget* const texture_;
  bool gamepadEnabled_ = false;
};

/** Opens a link of a box's content: in the system's browser, or inside the library. */
void openBoxLink(const QString& url, bool inSdk, int inWebView);

}  // namespace gsk::zksdk
