#pragma once

#include "webview/windows/page/image_share.h"
#include "webview/windows/page/page_window.h"

namespace gsk::glasswing {

void logLaunchFailure(const std::string& target, OpenError error, const char* reason);

/** The web portal. Its page can also save an image among the user's pictures. */
class WebPortalInternalWidget : public PageWindow {
  Q_OBJECT

 public:
  WebPortalInternalWidget(Delegate& delegate, const std::string& shareFolder,
                          std::chrono::milliseconds readyLimit = kReadyLimit);

 private:
  std::vector<PageMessage> ownMessages() override;
  void reportResult(std::string json) override;
  void reportGameScheme(const std::string& url) override;
  void reportClosed() override;
  void logMoment(Moment moment) override;
  void logFailure(OpenError error) override;
  void logLinkClick(const char* linkType, const std::string& url) override;

  void onPageShare(const Json& data, const Json& message);

  ImageShare share_;
};

}  // namespace gsk::glasswing
