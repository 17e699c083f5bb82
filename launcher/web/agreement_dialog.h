#pragma once

#include <string>

#include "launcher/core/json.h"
#include "launcher/core/records.h"
#include "launcher/web/web_dialog.h"

namespace gsk::launcher {

/** What the game hears when the player closes the agreement without an answer. */
std::string ClosedAgreementResult();

/** Asks the player to accept an agreement: on the game's page, or in a native privacy notice. */
class CAgreementDlg : public WebDialog {
  Q_OBJECT

 public:
  explicit CAgreementDlg(AgreementRequest request);

  const std::string& GetResult() const { return result_; }

 protected:
  void InitWindow() override;
  void OnPageLoaded(browser::LoadEnd load) override;
  void OnPopup(const std::string& address) override;

 private:
  void bindAnswers();
  void bindLinks();
  void report(const char* event, JsonValue members = {}) const;

  const AgreementRequest request_;
  const std::string pageAddress_;
  std::string result_;
};

}  // namespace gsk::launcher
