#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

class QDir;

namespace gsk::glasswing {

/** Saves the images that a portal page shares, in a folder of the user's pictures or, for a user
 *  without a home folder, of the user's cache folder. Never elsewhere: without either folder a
 *  share fails with WriteFailed. */
class ImageShare {
 public:
  enum class Status { Saved = 0, BadArgument = 1, BadImage = 2, BadChannel = 5, WriteFailed = 7 };

  struct Result {
    Status status;
    QString savedPath;
    /** For WriteFailed: a QImageWriter::ImageWriterError. */
    int errorCode = 0;
  };

  /** An empty folder means the pictures folder itself, as does one that cannot be made, for the
   *  picture being saved then. */
  explicit ImageShare(QString folder) : folder_(std::move(folder)) {}

  /** `image` is Base64, bare or as a data address. No file is ever overwritten. */
  Result save(int channel, const std::string& fileName, std::string_view image);

 private:
  std::optional<QDir> targetFolder();

  QString folder_;
};

}  // namespace gsk::glasswing
