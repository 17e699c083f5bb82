#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/skin/dialog.h"

namespace gsk::launcher {

/** Greets a cached account for a moment near the top of the game, and offers to switch. */
class CWelcomeDlg : public skin::Dialog {
  Q_OBJECT

 public:
  enum class Answer { Stay, SwitchAccount };

  CWelcomeDlg(int64_t uid, std::string gameOpenId,
              std::chrono::milliseconds duration = std::chrono::seconds(3));

  Answer DoModal(skin::WindowId owner);

 protected:
  QPoint startPosition() const override;

 private:
  /** False while the account or its avatar, which may still be downloading, is missing. */
  bool showAccount();

  const int64_t uid_;
  const std::string gameOpenId_;
  const std::chrono::milliseconds duration_;
  QTimer* retry_;
  Answer answer_ = Answer::Stay;
};

}  // namespace gsk::launcher
