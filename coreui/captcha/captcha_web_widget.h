#pragma once

#include "common/qt/widgets/qt_widget.h"
#include "coreui/captcha/captcha_page.h"

namespace gsk::coreui {

/** Shows a captcha page over the game. After the page's result it closes and is deleted. */
class CaptchaWebWidget final : public QtWidget {
  Q_OBJECT

 public:
  explicit CaptchaWebWidget(const CaptchaPage& page);

 signals:
  /** Every message of the page, errors included. */
  void captchaResult(const QString& msgType, const QString& msgBody);

 private:
  void onSendMsgToNative(const QString& msgType, const QString& msgBody);

  bool finished_ = false;
};

}  // namespace gsk::coreui
