#pragma once

#include <functional>

#include "common/qt/web/web_view.h"

namespace gsk {

/** What an account page finds on its web channel under the name "VoVoZarede". */
class VoVoZarede : public QObject {
  Q_OBJECT

 public:
  /** Called with each message of the page. It is no signal, which the page could emit too. */
  using Receiver = std::function<void(const QString& msgType, const QString& msgBody)>;

  VoVoZarede(Receiver receiver, QObject* parent)
      : QObject(parent), receiver_(std::move(receiver)) {}

 public slots:
  void SendMsgToNative(const QString& msgType, const QString& msgBody) {
    receiver_(msgType, msgBody);
  }

 signals:
  void SendMsgToWeb(const QString& msgType, const QString& msgBody);

 private:
  const Receiver receiver_;
};

/** The view of account pages, which exchange pairs of texts with the library. */
class AccountWebView : public WebView {
  Q_OBJECT

 public:
  /** Without a profile, its page uses the engine's default one. */
  explicit AccountWebView(QWidget* parent = nullptr, QWebEngineProfile* profile = nullptr);

 signals:
  /** A message from the entry origin; any other page is not heard. It comes from the event loop,
   *  never from inside the engine. */
  void sendMsgToNative(const QString& msgType, const QString& msgBody);
  /** Emit it to send the page a message. */
  void sendMsgToWeb(const QString& msgType, const QString& msgBody);

 private:
  void onSendMsgToNative(const QString& msgType, const QString& msgBody);
};

/** Switches the engine's own error pages off, keeps the default profile's HTTP cache in memory and
 *  marks the user agent as the account SDK's. */
void setAccountWebDefaults();

}  // namespace gsk
