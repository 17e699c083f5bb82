#include "platform/browser/external_control.h"

#include <algorithm>
#include <optional>

#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "common/base/external_link.h"
#include "common/base/script_call.h"
#include "platform/browser/browser_handler.h"

namespace gsk::browser {
namespace {

struct ExternalFunction {
  std::string_view message;
  const char* postedAs;
  /** Then it wants exactly one. */
  bool takesArgument;
};

constexpr ExternalFunction kFunctions[] = {
    {"external.loginSuccess", "LoginSuccess", true},
    {"external.closeWindow", "closeWindow", false},
    {"external.payAction", "payAction", true},
    {"external.reorder", "reorder", false},
    {"external.hideClose", "hideClose", false},
    {"external.SetOrderNum", "SetOrderNum", true},
    {"external.SetWindowSize", "SetWindowSize", true},
    {"external.SetPayErrorMsg", "SetPayErrorMsg", true},
};

/** "CB_Call_GameSDK" names the function itself. */
std::optional<PageCallMessage> generalCall(const std::vector<std::string>& words) {
  const size_t count = words.size();
  if (count == 0) return std::nullopt;
  if (count == 1) return PageCallMessage{};
  if (count == 2) return PageCallMessage{words[0], words[1]};
  return PageCallMessage{words[count - 3], words[count - 2], words[count - 1]};
}

std::optional<PageCallMessage> callFrom(const PageMessage& message) {
  if (message.name == "external.CB_Call_GameSDK") return generalCall(message.arguments);
  const auto function = std::ranges::find(kFunctions, message.name, &ExternalFunction::message);
  if (function == std::end(kFunctions)) return std::nullopt;
  if (!function->takesArgument) return PageCallMessage{function->postedAs};
  if (message.arguments.size() != 1) return std::nullopt;
  return PageCallMessage{function->postedAs, message.arguments.front()};
}

}  // namespace

CWebBrowserUIEx::CWebBrowserUIEx(std::string payPage, QWidget* parent) : CefControlBase(parent) {
  handler().scripts().insert(pageScript("external.js"));
  connect(this, &CefControlBase::newWindowRequested,
          [this](const std::string& address) { popups_.open(address); });
  connect(this, &CefControlBase::loadEnded,
          [this] { emit documentCompleted(std::max(webId_, 0)); });
  connect(this, &CefControlBase::titleChanged, [this](const std::string& title) {
    if (!title.empty() && title != "about:blank") emit titleShown(title);
  });
  connect(this, &CefControlBase::addressChanged,
          [this, payPage = std::move(payPage)](const std::string& address) {
            handler().settings()->setAttribute(QWebEngineSettings::ShowScrollBars,
                                               payPage.empty() || !address.starts_with(payPage));
          });
}

void CWebBrowserUIEx::CallJSFunction(const std::string& name, const std::string& argument) {
  if (const auto script = scriptCall(name, {argument})) RunScript(*script);
}

void CWebBrowserUIEx::onMessage(const PageMessage& message) {
  auto call = callFrom(message);
  if (!call) return;
  call->origin = message.origin;
  emit pageCalled(*call);
}

}  // namespace gsk::browser
