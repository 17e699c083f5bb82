#pragma once

#include <QPushButton>

namespace gsk::zksdk {

/** A large skinned button that takes no keyboard focus. Its style is a template whose "%1" is the
 *  font size. */
class ZkPushButton : public QPushButton {
  Q_OBJECT

 public:
  explicit ZkPushButton(QWidget* parent = nullptr);

  /** A template of the usual shape: stem_normal.png, with stem_hover.png when hovered or pressed.
   */
  static QString styleTemplate(const QString& stem, const QString& textColour);

 protected:
  virtual void updateUi();

 private:
  void onAdjustUi();
};

/** The confirming button. It looks inactive while it waits for input, but stays clickable. */
class ZkKeyPushButton : public ZkPushButton {
  Q_OBJECT

 public:
  explicit ZkKeyPushButton(QWidget* parent = nullptr);

  /** An empty template keeps the one of that state. */
  void setActive(bool inactive, const QString& styleTemplate = {});

 protected:
  void updateUi() override;

 private:
  bool inactive_ = false;
  QString inactiveTemplate_;
  QString activeTemplate_;
};

/** The cancelling button. */
class ZkNormalPushButton : public ZkPushButton {
  Q_OBJECT

 public:
  explicit ZkNormalPushButton(QWidget* parent = nullptr);

  void setStyleTemplate(const QString& styleTemplate);

 protected:
  void updateUi() override;

 private:
  QString template_;
};

}  // namespace gsk::zksdk
