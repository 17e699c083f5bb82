#pragma once

#include <QLineEdit>

class QPushButton;

namespace gsk::zksdk {

/** The skinned single-line input, with a button that clears it and an error look that lasts until
 *  it gains the focus. Its owner calls updateUi when the scale changes. */
class ZkLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit ZkLineEdit(QWidget* parent = nullptr);

  void setError(bool error);
  bool hasError() const { return error_; }
  QPushButton* clearButton() const { return clearButton_; }

  virtual void updateUi();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void onTextChanged(const QString& text);
  void applyStyle();
  void placeClearButton();

  QPushButton* const clearButton_;
  bool error_ = false;
};

}  // namespace gsk::zksdk
