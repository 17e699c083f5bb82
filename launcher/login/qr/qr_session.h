#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QTimer>

#include "launcher/login/service/qr_exchanges.h"
#include "launcher/login/service/request_threads.h"

namespace gsk::launcher {

/** The life of a window's QR codes: a ticket, its bitmap, the icons of the apps that can scan it,
 *  and the poll. A new ticket drops whatever is still under way for the one before, and no file
 *  outlasts its ticket. UI thread. */
class QrSession {
 public:
  /** The login window's view reports every step; the window that is only a QR code, none. */
  enum class Kind { View, Window };

  struct AppIcon {
    QrAppEntry app;
    /** Missing if the download failed. */
    std::filesystem::path file;
  };

  class Observer {
   public:
    /** The icons are on their way. The observer asks for the bitmap and starts the poll. */
    virtual void onTicket(const QrGenerateReply& ticket) = 0;
    virtual void onNoTicket() = 0;
    virtual void onBitmap(const std::filesystem::path& file) = 0;
    virtual void onIcons(const std::vector<AppIcon>& icons) = 0;
    /** The poll goes on by itself unless this is a final answer. */
    virtual void onPoll(const Outcome<QrPollReply>& poll) = 0;

   protected:
    ~Observer() = default;
  };

  QrSession(const LoginContext& context, Kind kind, Observer& observer);

  /** Does nothing without a game id and an app key. */
  void requestTicket();
  void drawFor(QrApp app);
  void startPolling() { pollTimer_.start(); }
  /** Gives the ticket up. */
  void stop();

  const QrGenerateReply& ticket() const { return ticket_; }

 private:
  class ScratchFile;
  using File = std::shared_ptr<const ScratchFile>;
  using StepReporter =
      std::function<void(const char* event, const std::string& url, const std::string& data)>;

  StepReporter stepReporter() const;
  void fetchIcons();
  void poll();

  const LoginContext& context_;
  const Kind kind_;
  Observer& observer_;
  QrGenerateReply ticket_;
  File bitmap_;
  std::vector<File> icons_;
  QTimer pollTimer_;
  RequestThreads threads_;
};

}  // namespace gsk::launcher
