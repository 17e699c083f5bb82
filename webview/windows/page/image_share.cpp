#include "webview/windows/page/image_share.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

#include "common/base/log.h"
#include "common/qt/qt_text.h"
#include "platform/os/files.h"
#include "platform/os/safe_name.h"

namespace gsk::glasswing {
namespace {

constexpr int kSaveToDiskChannel = 0;

ImageShare::Result refusal(ImageShare::Status status, const char* reason) {
  LOG_WARN("{}", reason);
  return {status};
}

QImage decode(std::string_view text, const QString& format) {
  if (text.starts_with("data:image")) text.remove_prefix(text.find(',') + 1);
  const QByteArray base64(text.data(), static_cast<int>(text.size()));
  return QImage::fromData(QByteArray::fromBase64(base64), format.toUtf8().constData());
}

QString randomTag() {
  constexpr std::string_view kAlphabet =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString tag;
  while (tag.size() < 6)
    tag += kAlphabet[QRandomGenerator::global()->generate() % kAlphabet.size()];
  return tag;
}

QString unusedPath(const QDir& folder, const QFileInfo& wanted) {
  // Not QDir::filePath, to which a name that begins with a colon is an absolute path.
  QFileInfo file(folder.path() + '/' + wanted.fileName());
  while (file.exists() || file.isSymLink()) {
    LOG_WARN("Find a same file! Use random filename");
    file.setFile(folder.path() + '/' + wanted.baseName() + '_' + randomTag() + '.' +
                 wanted.suffix().toLower());
  }
  return file.filePath();
}

/** Not QDir::home(), which reads the live environment, and this is a thread of the kit's own. */
QDir homeFolder() {
  const std::filesystem::path home = os::homeFolder();
  return home.empty() ? QDir::root() : QDir(QString::fromStdString(home.string()));
}

}  // namespace

ImageShare::Result ImageShare::save(int channel, const std::string& fileName,
                                    std::string_view image) {
  if (channel != kSaveToDiskChannel) return refusal(Status::BadChannel, "Unsupported channel!");
  if (image.empty()) return refusal(Status::BadArgument, "Share image data is empty!");
  if (fileName.empty()) return refusal(Status::BadArgument, "FileName is empty!");
  if (os::safePathComponent(fileName) != fileName) {
    return refusal(Status::BadArgument, "FileName is not a plain file name!");
  }
  const QFileInfo name("./" + toQString(fileName));
  const QImage picture = decode(image, name.suffix().toLower());
  if (picture.isNull()) return refusal(Status::BadImage, "Share image data is invalid!");

  const QString path = unusedPath(targetFolder(), name);
  QImageWriter writer(path);
  if (writer.write(picture)) return {Status::Saved, path};
  LOG_ERROR("Can not save image {} {}", static_cast<int>(writer.error()), writer.errorString());
  return {.status = Status::WriteFailed, .errorCode = writer.error()};
}

QDir ImageShare::targetFolder() {
  // Not every desktop has made it.
  homeFolder().mkdir("Pictures");
  const QDir pictures(homeFolder().filePath("Pictures"));
  if (!folder_.isEmpty() && !pictures.exists(folder_)) {
    LOG_INFO("Share path not exist. create.");
    if (!pictures.mkdir(folder_)) {
      LOG_WARN("Create share folder failed!");
      folder_.clear();
    }
  }
  return pictures.filePath(folder_);
}

}  // namespace gsk::glasswing
