#pragma once

#include <QUrl>

#include "common/qt/widgets/qt_widget.h"
#include "coreui/captcha/captcha_page.h"

class QKeyEvent;

namespace gsk {
class AccountWebView;
}

namespace gsk::coreui {

/** Shows a captcha page over the game. After the page's result it closes and is deleted. It ends
 *  the captcha as closed by itself where the page could not: on Escape, when the page leaves for
 *  another document, or when its renderer keeps crashing. */
class CaptchaWebWidget final : public QtWidget {
  Q_OBJECT

 public:
  CaptchaWebWidget();

  /** Shows this captcha, in place of the one shown so far. */
  void load(const CaptchaPage& page);

 signals:
  /** Every message of the page, errors included. "web_captcha_result" comes once, and last. */
  void captchaResult(const QString& msgType, const QString& msgBody);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void onKeyPressed(const QKeyEvent* event);
  void onDocumentArrived(const QUrl& url);
  void onLoadFinished(bool ok);
  bool isOwnPage(const QUrl& url) const;
  /** Queued: the engine may be calling, and the result reaches the game. */
  void endAsClosed(const char* why);
  void onSendMsgToNative(const QString& msgType, const QString& msgBody);

  AccountWebView* view_;
  /** The captcha's own page; its documents may come and go, and it may move within them. */
  QUrl page_;
  /** Whether a document of that page has arrived since it was loaded. */
  bool shown_ = false;
  bool finished_ = false;
};

}  // namespace gsk::coreui
