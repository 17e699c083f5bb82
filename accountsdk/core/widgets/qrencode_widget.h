#pragma once

#include <QImage>
#include <QWidget>

namespace gsk::zksdk {

/** A square QR code, or a picture in its place, centred and fitted in the widget. */
class QrencodeWidget : public QWidget {
  Q_OBJECT

 public:
  explicit QrencodeWidget(QWidget* parent = nullptr);

  /** Draws the code of the UTF-8 text at the widget's present size, inside a white margin of this
   *  many pixels. A widget too small for the margins, or a text too long for any code, leaves the
   *  picture as it was, with a log line. */
  void createQRcodeImage(const char* text, int margin);
  /** Shows this picture instead, for instance one that says the code has expired. */
  void setImage(const QImage& image);

  /** As painted, fitted to the widget. */
  const QImage& shownImage() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fit();

  QImage image_;
  QImage shown_;
};

}  // namespace gsk::zksdk
