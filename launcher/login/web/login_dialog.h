#pragma once

#include <string>

#include "launcher/login/service/login_context.h"
#include "launcher/web/web_dialog.h"

namespace gsk::launcher {

/** The web login. Its page talks to the login service and hands over the outcome. */
class CLoginDlg : public WebDialog {
 public:
  explicit CLoginDlg(const LoginContext& context);

  const std::string& GetResultJson() const { return result_; }

 private:
  void OnPageLoaded(browser::LoadEnd load) override;
  void OnStripClose() override;
  void OnStripRefresh() override;
  void onLoginSuccess(const std::string& argument);

  const StageTimes times_;
  std::string result_;
};

}  // namespace gsk::launcher
