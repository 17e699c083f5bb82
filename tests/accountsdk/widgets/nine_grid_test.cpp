#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "accountsdk/core/widgets/grid_image_widget.h"
#include "tests/accountsdk/widgets/widget_fixture.h"

namespace gsk::test {
namespace {

using zksdk::GridImageWidget;
using zksdk::NineGridPainter;

/** A picture whose every pixel tells where it is: red is x, green is y. */
QString coordinateImage(const QTemporaryDir& folder, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixelColor(x, y, QColor(x, y, 255));
  }
  const QString file = folder.filePath(QString("source_%1x%2.png").arg(width).arg(height));
  EXPECT_TRUE(image.save(file));
  return file;
}

/** Where a nine-grid takes the pixel at offset `at` of a target `length` long from. */
int sourceOffset(int at, int length, int source, int head, int tail) {
  if (at < head) return at;
  if (at >= length - tail) return source - (length - at);
  return head + (at - head) % (source - head - tail);
}

struct Grid {
  QSize source;
  QMargins borders;
  QRect target;
};

class NineGridTest : public WidgetTest {
 protected:
  QTemporaryDir folder;
};

TEST_F(NineGridTest, CopiesCornersAndTilesEdgesAndCentre) {
  const Grid grids[] = {
      // The title-bar shadow: only left, centre and right pieces.
      {{100, 16}, {20, 0, 20, 0}, {0, 0, 2560, 16}},
      {{30, 24}, {5, 4, 7, 6}, {0, 0, 97, 61}},
      {{30, 24}, {5, 4, 7, 6}, {10, 3, 50, 40}},
  };
  for (const Grid& grid : grids) {
    SCOPED_TRACE(grid.target.width());
    const QString source = coordinateImage(folder, grid.source.width(), grid.source.height());
    NineGridPainter painter;
    const QMargins& b = grid.borders;
    const QRect& t = grid.target;
    const QImage canvas = painter
                              .render(source, b.left(), b.top(), b.right(), b.bottom(), t.x(),
                                      t.y(), t.width(), t.height(), false)
                              ->toImage();
    ASSERT_EQ(canvas.size(), t.size());
    int wrong = 0;
    for (int y = t.y(); y < t.height(); ++y) {
      for (int x = t.x(); x < t.width(); ++x) {
        const QColor expected(
            sourceOffset(x - t.x(), t.width(), grid.source.width(), b.left(), b.right()),
            sourceOffset(y - t.y(), t.height(), grid.source.height(), b.top(), b.bottom()), 255);
        if (canvas.pixelColor(x, y) != expected && wrong++ < 3) {
          ADD_FAILURE() << "at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    // A target placed away from the corner loses what falls beyond the canvas.
    if (t.x() > 0) {
      EXPECT_EQ(canvas.pixelColor(0, 0).alpha(), 0);
    }
  }
}

TEST_F(NineGridTest, KeepsCornersWithoutRoomAndDrawsOverTheOldCanvas) {
  const QString source = coordinateImage(folder, 30, 24);
  NineGridPainter painter;
  // Narrower than its borders: the corners overlap, the right one drawn last.
  QImage canvas = painter.render(source, 10, 4, 10, 4, 0, 0, 15, 24, false)->toImage();
  EXPECT_EQ(canvas.pixelColor(0, 0), QColor(0, 0, 255));
  EXPECT_EQ(canvas.pixelColor(14, 0), QColor(29, 0, 255));
  EXPECT_EQ(canvas.pixelColor(14, 10), QColor(29, 10, 255));  // the right edge
  EXPECT_EQ(canvas.pixelColor(7, 10), QColor(22, 10, 255));

  // A second render without a fresh canvas keeps the old one and its size.
  canvas = painter.render(source, 0, 0, 0, 0, 0, 0, 4, 4, false)->toImage();
  EXPECT_EQ(canvas.size(), QSize(15, 24));
  EXPECT_EQ(canvas.pixelColor(3, 3), QColor(3, 3, 255));
  EXPECT_EQ(canvas.pixelColor(14, 0), QColor(29, 0, 255));
  canvas = painter.render(source, 0, 0, 0, 0, 0, 0, 4, 4, true)->toImage();
  EXPECT_EQ(canvas.size(), QSize(4, 4));
}

TEST_F(NineGridTest, AMissingFileGivesATransparentCanvasAndTheWidgetStretchesIt) {
  NineGridPainter painter;
  const QImage empty =
      painter.render(folder.filePath("missing.png"), 20, 0, 20, 0, 0, 0, 64, 8, false)->toImage();
  EXPECT_EQ(empty.size(), QSize(64, 8));
  EXPECT_EQ(empty.pixelColor(32, 4).alpha(), 0);

  const QString source = coordinateImage(folder, 100, 16);
  GridImageWidget widget;
  widget.setImage(source, 20, 0, 20, 0, 0, 0, 2560, 16, false);
  widget.resize(1280, 12);
  const QImage shown = widget.grab().toImage();
  ASSERT_EQ(shown.size(), QSize(1280, 12));
  // Halved in width: the right strip, 20 wide on the canvas, is 10 wide here.
  EXPECT_NEAR(shown.pixelColor(1279, 0).red(), 99, 1);
  EXPECT_NEAR(shown.pixelColor(1270, 0).red(), 80, 1);
  EXPECT_NEAR(shown.pixelColor(1269, 0).red(), 79, 1);
}

}  // namespace
}  // namespace gsk::test
