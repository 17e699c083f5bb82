#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace gsk::coreui {

/** A skinned check box whose label may hold links. */
class ZkCheckBox : public QWidget {
  Q_OBJECT

 public:
  explicit ZkCheckBox(const QString& text, QWidget* parent = nullptr);

  void setText(const QString& text);
  bool isChecked() const;
  /** Marks the empty box in red until its state changes. */
  void showCheckError();

 signals:
  void singalsOpenUrl(const QString& link);
  void stateChanged(int state);
  void toggled(bool checked);

 protected:
  virtual void onAdjustUi();
  void sizeIndicator(int box, int image);
  void showEvent(QShowEvent* event) override;

  QCheckBox* const indicator_;

 private:
  void onCheckStateChanged(int state);
  void styleIndicator();

  QLabel* const label_;
  int imageSize_ = 0;
  bool error_ = false;
};

/** The larger box of the consent dialogs, beside the first line of its text. */
class ZkGameProtocolCheckBox final : public ZkCheckBox {
  Q_OBJECT

 public:
  explicit ZkGameProtocolCheckBox(const QString& text, QWidget* parent = nullptr);

 private:
  void onAdjustUi() override;
};

}  // namespace gsk::coreui
