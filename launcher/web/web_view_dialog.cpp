#include "launcher/web/web_view_dialog.h"

namespace gsk::launcher {
namespace {

// The header has its own buttons, which a strip would cover.
constexpr WebDialogKind kKind{
    .skinFile = "webview.xml", .container = "horclient", .browserName = "MyCef"};

}  // namespace

CMyWebViewDlg::CMyWebViewDlg(Mode mode, const std::string& address, QSize size,
                             std::chrono::milliseconds loadTimeout)
    : WebDialog(kKind), mode_(mode), timeout_(addTimer(loadTimeout, [this] { showError(); })) {
  setWindowSize(size);
  for (const char* margin : {"lefthor", "righthor"}) {
    control(margin)->setVisible(mode == Mode::Captcha);
  }

  onClick("close_btn", [this] { finish(); });
  onClick("left_btn", [this] { browser().GoBack(); });
  onClick("right_btn", [this] { browser().GoForward(); });
  for (const char* button : {"refresh_btn", "error_refresh_btn"}) {
    onClick(button, [this] { browser().Refresh(); });
  }
  onPageCall("ConfirmAgreement", [this](const std::string&) { finish(); });
  onPageCall("submitCaptcha", [this](const std::string& result) {
    captcha_ = ParseCaptchaPageJson(result);
    finish();
  });

  loadPage(address);
  if (!address.empty()) timeout_->start();
}

void CMyWebViewDlg::OnPageLoaded(browser::LoadEnd load) {
  if (!load.mainFrame) return;
  if (load.httpError) return showError();
  timeout_->stop();
  WebDialog::OnPageLoaded(load);
  if (mode_ == Mode::Captcha) control("controlLayout")->hide();
}

// Only for the first load: later, a link that fails or is abandoned leaves a good page behind.
void CMyWebViewDlg::OnLoadFailed() {
  if (timeout_->isActive()) showError();
}

void CMyWebViewDlg::showError() {
  timeout_->stop();
  showTab(Tab::Other);
}

}  // namespace gsk::launcher
