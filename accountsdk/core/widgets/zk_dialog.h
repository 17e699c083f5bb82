#pragma once

#include "common/qt/skin/qt_widget_mask.h"

class QGraphicsDropShadowEffect;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace gsk {
class ZkTextureWidget;
}

namespace gsk::zksdk {

/** The frame of the library's dialogs: a white rounded panel with an image title bar and a close
 *  button (hidden until a subclass shows it) on the mask. A subclass fills contentLayout() in
 *  initUi. It is deleted when closed. */
class ZkDialog : public QtWidgetMask {
  Q_OBJECT

 public:
  explicit ZkDialog(QWidget* parent = nullptr);

  /** The creator calls it once, after construction. */
  virtual void initUi();
  void setTitle(const QString& title);

  QWidget* panel() const { return wholeWidget_; }
  QWidget* titleBar() const { return titleBar_; }
  QPushButton* closeButton() const { return closeButton_; }
  QtWidget* content() const { return content_; }
  QVBoxLayout* contentLayout() const { return contentLayout_; }

 protected:
  virtual void updateUi();
  virtual void OnCloseButtonClicked();

  void showEvent(QShowEvent* event) override;

 private:
  void onAdjustUi();
  void placeCloseButton();

  QWidget* const wholeWidget_;
  QWidget* const titleBar_;
  QLabel* const titleLabel_;
  QPushButton* const closeButton_;
  QtWidget* const content_;
  QVBoxLayout* const contentLayout_;
  QGraphicsDropShadowEffect* const shadow_;
  ZkTextureWidget* const texture_;
};

}  // namespace gsk::zksdk
