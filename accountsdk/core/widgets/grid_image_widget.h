#pragma once

#include <memory>

#include <QPixmap>
#include <QWidget>

namespace gsk::zksdk {

/** Renders an image file as a nine-grid: its corners copied, its edges and centre tiled. The source
 *  images are loaded once per path and kept until the library ends. Plugin thread. */
class NineGridPainter {
 public:
  /** Draws the grid of the image, whose border strips are left, top, right and bottom wide, into
   *  the rectangle (x, y, width, height) of the canvas. A fresh canvas, of width × height, is made
   *  when there is none or newCanvas asks for one. */
  std::shared_ptr<QPixmap> render(const QString& path, int left, int top, int right, int bottom,
                                  int x, int y, int width, int height, bool newCanvas);
  /** Draws the canvas stretched to width × height at (x, y) of the device. */
  void paint(QPaintDevice* device, int x, int y, int width, int height) const;
  /** Forgets the source images, as the library ends; a canvas drawn from them stays. */
  static void clearSources();

  const std::shared_ptr<QPixmap>& canvas() const { return canvas_; }

 private:
  std::shared_ptr<QPixmap> canvas_;
};

/** Shows a nine-grid canvas stretched to its own size. */
class GridImageWidget : public QWidget {
  Q_OBJECT

 public:
  explicit GridImageWidget(QWidget* parent = nullptr);

  /** As NineGridPainter::render. */
  void setImage(const QString& path, int left, int top, int right, int bottom, int x, int y,
                int width, int height, bool newCanvas);

  const std::shared_ptr<NineGridPainter>& painter() const { return painter_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<NineGridPainter> painter_;
};

}  // namespace gsk::zksdk
