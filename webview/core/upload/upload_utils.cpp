#include "webview/core/upload/upload_utils.h"

#include <memory>
#include <optional>

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkReply>

#include "common/base/crypto.h"
#include "common/base/guarded.h"
#include "common/qt/net/network_manager.h"
#include "common/qt/qt_text.h"
#include "platform/os/files.h"
#include "platform/os/thread.h"
#include "webview/core/frame_wrapper.h"
#include "webview/core/strict_json.h"
#include "webview/core/upload/zip_writer.h"

namespace gsk::glasswing {
namespace fs = std::filesystem;
namespace {

constexpr char kArchiveName[] = "sdklogs.zip";
constexpr char kBoundary[] = "----QtBoundary123456789";

std::optional<UploadPolicy> readGrant(const std::string& text) {
  try {
    const Json grant = parseStrictly(text);
    const Json& form = grant.at("postData");
    return UploadPolicy{
        grant.at("endpoint"),
        {form.at("OSSAccessKeyId"), form.at("policy"), form.at("Signature"), form.at("key")}};
  } catch (const std::exception& error) {
    LOG_ERROR("cannot read the upload grant: {}", error.what());
    return std::nullopt;
  }
}

/** The packed logs of one upload, in a private folder that goes with this object. */
class Archive {
 public:
  /** Null if the folder cannot be packed. Any thread. */
  static std::shared_ptr<Archive> pack(const fs::path& source) {
    const auto temp = os::privateTempFolder();
    if (!temp) {
      LOG_ERROR("no private temporary folder: the logs cannot be packed");
      return nullptr;
    }
    auto archive = std::make_shared<Archive>(*temp / ("upload-" + crypto::randomUuid()));
    const bool packed =
        os::createPrivateFolder(archive->folder_) && zipDirectory(source, archive->file());
    return packed ? archive : nullptr;
  }

  explicit Archive(fs::path folder) : folder_(std::move(folder)) {}
  Archive(const Archive&) = delete;
  ~Archive() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path file() const { return folder_ / kArchiveName; }

 private:
  const fs::path folder_;
};

/** The store reads the fields in this order and nothing after the file. */
QHttpMultiPart* makeForm(const UploadPolicy::UploadPostData& data, QFile* file) {
  auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  form->setBoundary(kBoundary);
  file->setParent(form);

  const std::pair<const char*, std::string> fields[] = {{"key", data.key},
                                                        {"policy", data.policy},
                                                        {"OSSAccessKeyId", data.OSSAccessKeyId},
                                                        {"Signature", data.Signature},
                                                        {"success_action_status", "200"}};
  for (const auto& [name, value] : fields) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QString(R"(form-data; name="%1")").arg(name));
    part.setBody(QByteArray::fromStdString(value));
    form->append(part);
  }

  QHttpPart part;
  part.setHeader(QNetworkRequest::ContentDispositionHeader,
                 QString(R"(form-data; name="file"; filename="%1")").arg(kArchiveName));
  part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
  part.setBodyDevice(file);
  form->append(part);
  return form;
}

}  // namespace

void UploadUtils::uploadLogs(const std::string& grantText, const fs::path& folder,
                             UploadDone done) {
  const auto grant = readGrant(grantText);
  if (!grant) return done(false, "parse parameter failed");

  // Shared, so that the answer is still at hand where the thread cannot start.
  const auto answer = std::make_shared<UploadDone>(std::move(done));
  const os::StartedThread packing =
      os::startDetachedThread("gsk packing", [grant = *grant, folder, answer] {
        auto archive = guarded([&] { return Archive::pack(folder); }, nullptr);
        FrameWrapper::workAsynPluginThread_Trellis([grant, archive = std::move(archive),
                                                    done = std::move(*answer)] {
          if (!archive) return done(false, "unzip failed");
          // The completion holds the archive for as long as the request needs it.
          uploadFile(grant, archive->file(),
                     [archive, done](bool ok, const std::string& message) { done(ok, message); });
        });
      });
  if (!packing) {
    LOG_ERROR("cannot start a thread to pack the logs: {}", packing.refusal);
    (*answer)(false, "start packing thread failed");
  }
}

void UploadUtils::uploadFile(const UploadPolicy& grant, const fs::path& file, UploadDone done) {
  auto content = std::make_unique<QFile>(toQString(file.string()));
  if (!content->open(QIODevice::ReadOnly)) return done(false, "read sdk log file failed");

  QNetworkRequest request(QUrl(toQString(grant.endpoint)));
  request.setHeader(QNetworkRequest::ContentTypeHeader,
                    QString("multipart/form-data; boundary=") + kBoundary);
  QHttpMultiPart* form = makeForm(grant.postData, content.release());

  // A manager of its own shares neither cookies nor connections with the library's requests.
  auto* manager = new NetworkManager(&NetworkManager::shared());
  QNetworkReply* reply = manager->post(request, form);
  form->setParent(reply);
  QObject::connect(reply, &QNetworkReply::uploadProgress,
                   [](qint64 sent, qint64 total) { LOG_DEBUG("上传进度: {} / {}", sent, total); });
  QObject::connect(
      reply, &QNetworkReply::finished, reply, [manager, reply, done = std::move(done)] {
        manager->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const std::string bodyUpToZero = reply->readAll().constData();
        guarded([&] { done(status == 200 || status == 204, bodyUpToZero); });
      });
}

}  // namespace gsk::glasswing
