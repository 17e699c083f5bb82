#include "launcher/login/qr/qr_session.h"

#include <fmt/core.h>

#include "common/base/log.h"
#include "launcher/core/net/download.h"
#include "launcher/core/util/cache_folders.h"
#include "launcher/login/qr/qr_bitmap.h"
#include "platform/os/safe_name.h"

namespace gsk::launcher {
namespace {

constexpr std::chrono::seconds kPollPause(2);
constexpr int kTriesPerIcon = 2;
/** Also the event of a bitmap that could not be written. */
constexpr char kFileFailedEvent[] = "login.download_icon_failed.api";

std::string iconFileName(const QrAppEntry& app, size_t index) {
  const std::string& url = app.app_icon_url;
  return os::safePathComponent(
      fmt::format("{}_{}{}", epochMilliseconds(), index, url.substr(url.rfind('/') + 1)));
}

}  // namespace

/** Deletes the file with its last holder, who may be a thread whose value nobody wants any more. */
class QrSession::ScratchFile {
 public:
  explicit ScratchFile(std::filesystem::path file) : path(std::move(file)) {}
  ScratchFile(const ScratchFile&) = delete;
  ~ScratchFile() { DeleteFileIfExists(path); }

  const std::filesystem::path path;
};

QrSession::QrSession(const LoginContext& context, Kind kind, Observer& observer)
    : context_(context), kind_(kind), observer_(observer) {
  pollTimer_.setSingleShot(true);
  pollTimer_.setInterval(kPollPause);
  pollTimer_.callOnTimeout([this] { poll(); });
}

void QrSession::stop() {
  threads_.cancel();
  pollTimer_.stop();
  ticket_ = {};
  bitmap_.reset();
  icons_.clear();
}

void QrSession::requestTicket() {
  stop();
  if (context_.gameId.empty() || context_.appKey.empty()) return;
  threads_.start(kind_ == Kind::View ? QrGenerateThread(context_) : QrDlgGenerateThread(context_),
                 [this](const Outcome<QrGenerateReply>& outcome) {
                   if (!outcome.accepted()) return observer_.onNoTicket();
                   ticket_ = outcome.reply;
                   fetchIcons();
                   observer_.onTicket(ticket_);
                 });
}

QrSession::StepReporter QrSession::stepReporter() const {
  return [kind = kind_, openTime = context_.openTime](auto event, auto& url, auto& data) {
    if (kind == Kind::View) ReportLoginEvent(openTime, event, url, data);
  };
}

void QrSession::drawFor(QrApp app) {
  bitmap_.reset();
  const auto draw = [text = ticket_.qrText(app), folder = context_.cacheFolder(),
                     report = stepReporter()](const std::stop_token&) -> File {
    const QrBitmapFile written = WriteQrBitmap(text, folder);
    if (written.path.empty()) {
      LOG_ERROR("no QR code: {}", written.error);
      report(kFileFailedEvent, folder.string(), text);
      return nullptr;
    }
    report("login.createQRfile_success.api", written.path.string(), text);
    return std::make_shared<ScratchFile>(written.path);
  };
  threads_.start(draw, [this](const File& file) {
    bitmap_ = file;
    if (file) observer_.onBitmap(file->path);
  });
}

void QrSession::fetchIcons() {
  const std::filesystem::path folder = context_.cacheFolder();
  std::vector<AppIcon> icons;
  for (const QrAppEntry& app : ticket_.support_app_list) {
    icons.push_back({app, folder / iconFileName(app, icons.size())});
    icons_.push_back(std::make_shared<ScratchFile>(icons.back().file));
  }
  const auto download = [icons, held = icons_,
                         report = stepReporter()](const std::stop_token& stop) {
    for (const auto& [app, file] : icons) {
      bool done = app.app_icon_url.empty();
      for (int tries = 0; tries < kTriesPerIcon && !done; ++tries) {
        done = HttpDownloadFile(app.app_icon_url, file, stop) == 0;
        if (stop.stop_requested()) return icons;
        report(done ? "login.download_icon_success.api" : kFileFailedEvent, file.string(),
               app.app_icon_url);
      }
    }
    return icons;
  };
  threads_.start(download, [this](const auto& fetched) { observer_.onIcons(fetched); });
}

void QrSession::poll() {
  const auto describe = kind_ == Kind::View ? QrPollThread : QrDlgPollThread;
  threads_.start(describe(context_, ticket_.ticket), [this](const Outcome<QrPollReply>& poll) {
    if (!poll.accepted() || poll.reply.pending()) pollTimer_.start();
    observer_.onPoll(poll);
  });
}

}  // namespace gsk::launcher
