#include "webview/windows/page_bridge.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/base/log.h"
#include "common/base/redact.h"
#include "common/base/text.h"
#include "common/qt/web/web_page.h"
#include "webview/core/strict_json.h"

namespace gsk::glasswing {
namespace {

/** A message can hold a whole image. It is cut after redacting, which needs whole secrets. */
std::string forLog(const std::string& text) {
  constexpr size_t kLoggedBytes = 2000;
  return std::string(truncateUtf8(redact(text), kLoggedBytes));
}

}  // namespace

VoVoZarede::VoVoZarede(WebPage* page, std::vector<PageMessage> handlers)
    : QObject(page), handlers_(std::move(handlers)) {
  page->publish("__JSBridge__", this);
}

void VoVoZarede::postMessage(const QString& message) {
  QMetaObject::invokeMethod(
      this, [this, text = message.toStdString()] { dispatch(text); }, Qt::QueuedConnection);
}

void VoVoZarede::dispatch(const std::string& text) const {
  std::string type;
  std::string_view failure = kUnreadableMessage;
  try {
    const Json message = parseStrictly(text);
    type = memberOr<std::string>(message, "type");
    if (type.empty()) {
      LOG_ERROR("Some thing error has happened! Message is {}", forLog(text));
      return;
    }
    const auto handler = std::ranges::find(handlers_, type, &PageMessage::type);
    if (handler == handlers_.end()) return;
    failure = handler->failure;
    handler->handle(member(message, "data"), message);
  } catch (const std::exception& error) {
    LOG_ERROR("{}",
              fmt::format(fmt::runtime(failure), fmt::arg("type", type),
                          fmt::arg("error", forLog(error.what())), fmt::arg("text", forLog(text))));
  }
}

}  // namespace gsk::glasswing
