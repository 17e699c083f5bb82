#pragma once

#include <QWidget>

namespace gsk {

/** Paints the background, border and image that the widget's style sheet asks for, which a
 *  subclass of QWidget does not do by itself. Call it from a paint event. */
void paintStyleSheet(QWidget* widget);

/** The base of the kit's windows: it paints its style sheet and reports its events as signals. */
class QtWidget : public QWidget {
  Q_OBJECT

 public:
  explicit QtWidget(QWidget* parent = nullptr) : QWidget(parent) {}

  virtual void DeleteLater() { deleteLater(); }

 signals:
  void click();
  void enterEvent();
  void leaveEvent();
  void mouseDoubleClick();
  void resizeRect(const QRect& rect);
  void closeWidget(gsk::QtWidget* widget);
  void sizeChanged(const QSize& size, const QSize& oldSize);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool hovered_ = false;
  bool pressed_ = true;
};

}  // namespace gsk
