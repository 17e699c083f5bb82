#include <QBuffer>
#include <QImage>
#include <QNetworkProxyFactory>

#include "accountsdk/core/widgets/qt_download.h"
#include "accountsdk/core/widgets/qt_picture.h"
#include "tests/accountsdk/widgets/widget_fixture.h"

namespace gsk::test {
namespace {

using zksdk::QtPicture;

std::string pngOf(const QColor& colour) {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class PictureTest : public WidgetTest {
 protected:
  PictureTest() { QNetworkProxyFactory::setUseSystemConfiguration(false); }

  /** The first answer of a picture to the address. */
  bool load(QtPicture& picture, const QString& url) {
    std::optional<bool> result;
    auto connection = QObject::connect(&picture, &QtPicture::requestImageUrlResult,
                                       [&](bool ok) { result = result.value_or(ok); });
    picture.setUrl(url);
    await("the picture's answer", [&] { return result.has_value(); });
    QObject::disconnect(connection);
    return *result;
  }

  Stage stage{{.screen = StageOptions::Screen::None}};
  Services& services = stage.services();
};

TEST_F(PictureTest, FollowsRedirectsOfTheWebOnlyAndNotForever) {
  QtPicture picture;
  picture.resize(40, 40);
  picture.show();
  services.script("/icons/blue.png", {.body = pngOf(Qt::blue), .contentType = "image/png"});
  services.script("/icons/moved.png",
                  {.status = 302, .headers = {{"Location", "/icons/blue.png"}}});
  EXPECT_TRUE(load(picture, QString::fromStdString(services.http() + "/icons/moved.png")));
  await("the picture", [&] { return !picture.label()->pixmap(Qt::ReturnByValue).isNull(); });

  services.script("/icons/loop.png", {.status = 302, .headers = {{"Location", "/icons/loop.png"}}});
  EXPECT_FALSE(load(picture, QString::fromStdString(services.http() + "/icons/loop.png")));
  EXPECT_EQ(services.awaitRequests("/icons/loop.png", 1).size(),
            static_cast<size_t>(zksdk::QtDownload::kMaxRedirects + 1));

  services.script("/icons/local.png",
                  {.status = 302, .headers = {{"Location", "file:///etc/hostname"}}});
  EXPECT_FALSE(load(picture, QString::fromStdString(services.http() + "/icons/local.png")));
  EXPECT_TRUE(picture.label()->pixmap(Qt::ReturnByValue).isNull());
}

TEST_F(PictureTest, TakesResourcesButNoFilesFromTheServersAddresses) {
  QtPicture picture;
  picture.resize(40, 40);
  picture.show();
  EXPECT_TRUE(load(picture, "qrc:/zksdk/skin/image/common/success_icon.png"));
  const std::filesystem::path file = stage.root() / "icon.png";
  QImage::fromData(QByteArray::fromStdString(pngOf(Qt::red))).save(QString::fromStdString(file));
  EXPECT_FALSE(load(picture, QUrl::fromLocalFile(QString::fromStdString(file)).toString()));
  EXPECT_FALSE(load(picture, "ftp://example.com/icon.png"));
  EXPECT_TRUE(picture.label()->pixmap(Qt::ReturnByValue).isNull());
}

}  // namespace
}  // namespace gsk::test
