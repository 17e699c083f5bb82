#pragma once

#include <functional>
#include <string>

#include "launcher/core/records.h"
#include "launcher/core/telemetry/stage_times.h"
#include "launcher/web/web_dialog.h"

namespace gsk::launcher {

/** Shows the pay page for one order and turns what the page reports into a pay result. While the
 *  player is on another site, such as a bank's, it is larger and has a toolbar that leads back. */
class CPayDlg : public WebDialog {
  Q_OBJECT

 public:
  using ResultCallback = std::function<void(const std::string& result)>;

  /** `onResult` hears of every result at once, long before the window closes. */
  CPayDlg(PayOrderRequest order, std::string oneSdkVersion, StageTimes times,
          ResultCallback onResult);

  /** The latest result; at first that of a cancelled payment. */
  const std::string& GetResult() const { return result_; }

  /** Cancels, unless the player has paid, and finishes. */
  void OnStripClose() override;

 protected:
  void OnPageLoaded(browser::LoadEnd load) override;

 private:
  void onOrderNumber(const std::string& argument);
  void onPayError(const std::string& argument);
  void onPayAction(const std::string& argument);
  void onReorder();
  void cancel(const char* logKey, const char* logValue);
  void setResult(int code, const std::string& message, const std::string& details = "");
  void showToolbar(bool shown);
  std::string payAddress() const;
  void report(const char* event, JsonValue members = {}) const;

  const PayOrderRequest order_;
  const std::string oneSdkVersion_;
  const StageTimes times_;
  const ResultCallback onResult_;
  /** The pay service's number for the order, once the page has told it. */
  std::string orderNumber_;
  std::string result_;
  bool paid_ = false;
};

}  // namespace gsk::launcher
