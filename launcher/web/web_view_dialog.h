#pragma once

#include <chrono>
#include <string>

#include "launcher/web/captcha_result.h"
#include "launcher/web/web_dialog.h"

namespace gsk::launcher {

/** The login windows' web container: any page with back, forward and refresh, or the captcha. */
class CMyWebViewDlg : public WebDialog {
  Q_OBJECT

 public:
  enum class Mode { Plain, Captcha };

  CMyWebViewDlg(Mode mode, const std::string& address, QSize size,
                std::chrono::milliseconds loadTimeout = std::chrono::seconds(10));

  /** Not `ok` unless the page submitted one. */
  const CaptchaPageResult& GetCaptchaResult() const { return captcha_; }

 protected:
  void OnPageLoaded(browser::LoadEnd load) override;
  void OnLoadFailed() override;

 private:
  void showError();

  const Mode mode_;
  QTimer* timeout_;
  CaptchaPageResult captcha_;
};

}  // namespace gsk::launcher
