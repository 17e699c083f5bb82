#pragma once

#include "webview/windows/page/page_window.h"

namespace gsk::glasswing {

void logBulletinEvent(const char* name, const std::string& type, const QUrl& url);
void logBulletinFailure(const char* name, const std::string& type, const QUrl& url, OpenError error,
                        const char* reason);

/** The bulletin board. Its page also reports what it lists and what the player reads. */
class QtWebViewInternalWidget : public PageWindow {
  Q_OBJECT

 public:
  explicit QtWebViewInternalWidget(Delegate& delegate,
                                   std::chrono::milliseconds readyLimit = kReadyLimit);

 private:
  std::vector<PageMessage> ownMessages() override;
  void reportResult(std::string json) override;
  void reportGameScheme(const std::string& url) override;
  void reportClosed() override;
  void logMoment(Moment moment) override;
  void logFailure(OpenError error) override;
  void logLinkClick(const char* linkType, const std::string& url) override;

  void onReadBulletin(const Json& data);
  void onSyncInfo(const Json& data, const std::string& callback);
};

}  // namespace gsk::glasswing
