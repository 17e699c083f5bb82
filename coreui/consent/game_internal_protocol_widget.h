#pragma once

#include "coreui/consent/agreement_dialog.h"
#include "coreui/net/agreement_info.h"

namespace gsk::coreui {

/** For an account that has accepted no agreement yet. */
class GameInternalProtocolWidget final : public AgreementDialog {
  Q_OBJECT

 public:
  explicit GameInternalProtocolWidget(const AgreementInfo& info);

 private:
  void onAdjustUi();

  const AgreementInfo info_;
};

}  // namespace gsk::coreui
