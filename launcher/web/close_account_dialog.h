#pragma once

#include <string>
#include <string_view>

#include "launcher/core/telemetry/stage_times.h"
#include "launcher/web/web_dialog.h"

namespace gsk::launcher {

struct CloseAccountRequest {
  std::string uid;
  std::string userName;
  std::string gameId;
  std::string accessKey;
  /** The game's own text, for the page. */
  std::string gameInfo;
  std::string appKey;
  std::string gameOpenId;
  int64_t requestTime = 0;
};

/** A text that is not JSON gives an empty request, for which the page still opens. */
CloseAccountRequest ParseCloseAccountRequestJson(std::string_view text);

/** What the game hears when the player leaves without closing the account. */
std::string CancelledCloseAccountResult();

/** Shows the log-off page and hands it the player's account. */
class CCloseAccountDlg : public WebDialog {
  Q_OBJECT

 public:
  explicit CCloseAccountDlg(CloseAccountRequest request);

  const std::string& GetResult() const { return result_; }

 protected:
  void OnPageLoaded(browser::LoadEnd load) override;

 private:
  void onClosingReported(const std::string& argument);
  void leave();

  const CloseAccountRequest request_;
  const StageTimes times_;
  std::string result_;
};

}  // namespace gsk::launcher
