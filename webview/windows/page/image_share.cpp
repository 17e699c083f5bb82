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

/** The user's pictures folder or, for a user without a home folder, one in the user's cache
 *  folder, where the kit's other folders go then; none without either. Not QDir::home(): it reads
 *  the live environment, which a thread of the kit's own must not, and it gives the root folder
 *  for a home that is unset or relative. */
std::optional<QDir> picturesFolder() {
  if (const std::filesystem::path home = os::homeFolder(); !home.empty()) {
    // Not every desktop has made it.
    QDir(QString::fromStdString(home.string())).mkdir("Pictures");
    return QDir(QString::fromStdString((home / "Pictures").string()));
  }
  const std::optional<std::filesystem::path> cache = os::userCacheFolder();
  if (!cache) return std::nullopt;
  const std::filesystem::path pictures = *cache / "gsk" / "Pictures";
  os::createFolders(pictures);
  return QDir(QString::fromStdString(pictures.string()));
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

  const std::optional<QDir> folder = targetFolder();
  if (!folder) {
    LOG_ERROR("Can not save image: the user has neither a home nor a cache folder");
    return {.status = Status::WriteFailed, .errorCode = QImageWriter::DeviceError};
  }
  const QString path = unusedPath(*folder, name);
  QImageWriter writer(path);
  if (writer.write(picture)) return {Status::Saved, path};
  LOG_ERROR("Can not save image {} {}", static_cast<int>(writer.error()), writer.errorString());
  return {.status = Status::WriteFailed, .errorCode = writer.error()};
}

std::optional<QDir> ImageShare::targetFolder() {
  const std::optional<QDir> pictures = picturesFolder();
  if (!pictures) return std::nullopt;
  if (!folder_.isEmpty() && !pictures->exists(folder_)) {
    LOG_INFO("Share path not exist. create.");
    // This picture only: the next one tries the folder again.
    if (!pictures->mkdir(folder_)) {
      LOG_WARN("Create share folder failed!");
      return pictures;
    }
  }
  return QDir(pictures->filePath(folder_));
}

}  // namespace gsk::glasswing
