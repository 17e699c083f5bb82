#include "platform/browser/js_bridge.h"

#include <QPointer>

#include "common/base/script_call.h"
#include "common/base/text.h"

namespace gsk::browser {
namespace {

constexpr char kNoSuchFunction[] = R"({"message":"Function does not exist."})";

int idFrom(const std::string& text) {
  return static_cast<int>(parseInteger(text).value_or(0));
}

}  // namespace

void CefJSBridge::RegisterCppFunction(const std::string& name, NativeFunction function) {
  nativeFunctions_[name] = std::move(function);
}

void CefJSBridge::CallJsFunction(const std::string& name, const std::string& parameters,
                                 NativeCallback callback) {
  nativeCallbacks_[++lastId_] = std::move(callback);
  if (const auto script = scriptCall("CefJSBridge.CallJsFunction", {name, parameters, lastId_})) {
    runScript_(*script);
  }
}

void CefJSBridge::receive(const std::string& message, const std::vector<std::string>& arguments) {
  if (message == "CallCppFunction" && arguments.size() >= 3) {
    HandleCallCppFunction(arguments[0], arguments[1], idFrom(arguments[2]));
  } else if (message == "ExecuteCppCallback" && arguments.size() >= 2) {
    HandleExecuteCppCallback(idFrom(arguments[1]), arguments[0]);
  }
}

void CefJSBridge::HandleCallCppFunction(const std::string& name, const std::string& parameters,
                                        int id) {
  const auto reply = [self = QPointer(this), id](bool hasError, const std::string& result) {
    const auto script = scriptCall("CefJSBridge.ExecuteJsCallback", {id, hasError, result});
    if (self && script) self->runScript_(*script);
  };
  const auto function = nativeFunctions_.find(name);
  if (function == nativeFunctions_.end()) return reply(true, kNoSuchFunction);
  function->second(parameters, reply);
}

void CefJSBridge::HandleExecuteCppCallback(int id, const std::string& result) {
  const auto waiting = nativeCallbacks_.extract(id);
  if (waiting && waiting.mapped()) waiting.mapped()(result);
}

}  // namespace gsk::browser
