#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <QObject>

#include "common/base/json.h"

namespace gsk {
class WebPage;
}

namespace gsk::glasswing {

/** One kind of message that a page may post: {"type": ..., "data": ..., "callback": ...}. */
struct PageMessage {
  std::string_view type;
  /** Throws if the message is malformed. */
  std::function<void(const Json& data, const Json& message)> handle;
  /** The log line for that. */
  std::string_view failure = "{type} Json parsed failed with {error}!";
};

/** The log line for a message that is malformed as a whole. */
inline constexpr std::string_view kUnreadableMessage =
    "Json parsed failed with {error}! Message is {text}";

/** The object that a page finds on its web channel as "__JSBridge__". It lives as long as the page.
 *  Handlers run in order, from the event loop and never inside a call of the engine. */
class VoVoZarede : public QObject {
  Q_OBJECT

 public:
  VoVoZarede(WebPage* page, std::vector<PageMessage> handlers);

 public slots:
  void postMessage(const QString& message);

 private:
  void dispatch(const std::string& text) const;

  const std::vector<PageMessage> handlers_;
};

}  // namespace gsk::glasswing
