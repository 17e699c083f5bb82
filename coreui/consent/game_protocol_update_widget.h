#pragma once

#include "coreui/consent/agreement_dialog.h"
#include "coreui/net/agreement_info.h"

namespace gsk::coreui {

/** For an account whose agreements have changed. It lists them and marks the changed ones. */
class GameProtocolUpdateWidget final : public AgreementDialog {
  Q_OBJECT

 public:
  explicit GameProtocolUpdateWidget(const AgreementInfo& info);

 private:
  void onAdjustUi();

  const QString updateOverview_;
  QWidget* const list_;
};

}  // namespace gsk::coreui
