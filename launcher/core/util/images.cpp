#include "launcher/core/util/images.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "platform/os/files.h"

namespace gsk::launcher {
namespace {

// The images come from the network, and a small file can announce a huge one.
constexpr int kLongestSide = 8192;

QImage load(const std::filesystem::path& file) {
  QImageReader reader(QString::fromStdString(file.string()));
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  if (size.width() > kLongestSide || size.height() > kLongestSide) return {};
  return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool savePng(const QImage& image, const std::filesystem::path& file) {
  QBuffer png;
  return image.save(&png, "PNG") && os::replaceFile(file, png.data().toStdString());
}

}  // namespace

bool MakeRoundImage(const std::filesystem::path& source, const std::filesystem::path& target) {
  const QImage picture = load(source);
  if (picture.isNull()) return false;
  QImage round(picture.size(), picture.format());
  round.fill(Qt::transparent);
  QPainter painter(&round);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(picture);
  painter.drawEllipse(round.rect());
  painter.end();
  return savePng(round, target);
}

bool ResizeImageToPng(const std::filesystem::path& source, const std::filesystem::path& target,
                      int width, int height) {
  const QImage picture = load(source);
  return !picture.isNull() &&
         savePng(picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                 target);
}

}  // namespace gsk::launcher
