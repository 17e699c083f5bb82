#pragma once

#include <QPushButton>

namespace gsk::coreui {

/** A button that shortens a caption too long for it, and shows the whole as a tooltip. */
class QtTextPushButton : public QPushButton {
  Q_OBJECT

 public:
  struct Options {
    /** Grows with its caption, as far as its maximum size allows. */
    bool autoSize = false;
    /** Keeps the caption off its left and right edges. */
    bool sideMargins = false;
  };

  QtTextPushButton(const QString& fullText, Options options, QWidget* parent);

 protected:
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void onAdjustUi();
  void fitText();
  void elide();

  const QString fullText_;
  const Options options_;
};

}  // namespace gsk::coreui
