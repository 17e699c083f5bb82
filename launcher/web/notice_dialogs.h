#pragma once

#include <string>

#include "launcher/core/telemetry/stage_times.h"
#include "launcher/web/web_dialog.h"

// The small windows that show a page and have no answer of their own.
namespace gsk::launcher {

/** A play-time notice, or the notice that the player's time is up. */
class CAntiAddictionDlg : public WebDialog {
  Q_OBJECT

 public:
  CAntiAddictionDlg();

  /** Shows this page in place of the last. A window that was once overtime stays so. */
  void showNotice(const std::string& address, bool overtime);
  bool overtime() const { return overtime_; }

 private:
  bool overtime_ = false;
};

class CGetUserInfoDlg : public WebDialog {
  Q_OBJECT

 public:
  explicit CGetUserInfoDlg(const std::string& address);
};

/** Tells the player why they may not pay. */
class CHealthPayDlg : public WebDialog {
  Q_OBJECT

 public:
  CHealthPayDlg(const std::string& notice, std::string outTradeNo, StageTimes times);

 protected:
  void OnPageLoaded(browser::LoadEnd load) override;

 private:
  const std::string outTradeNo_;
  const StageTimes times_;
};

}  // namespace gsk::launcher
