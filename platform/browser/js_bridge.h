#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QObject>

namespace gsk::browser {

/** Calls with a JSON argument and a JSON result between native code and a page's main frame, for
 *  what the one-way page functions cannot do. The page's half is `window.CefJSBridge`, with
 *  `call(name, parameters, (hasError, result) => ...)` and `register(name, function)`. UI thread.
 */
class CefJSBridge : public QObject {
 public:
  /** May be called later, and does nothing once the control is gone. */
  using ResultCallback = std::function<void(bool hasError, const std::string& result)>;
  using NativeFunction = std::function<void(const std::string& parameters, ResultCallback)>;
  using NativeCallback = std::function<void(const std::string& result)>;

  explicit CefJSBridge(std::function<void(const std::string& script)> runScript)
      : runScript_(std::move(runScript)) {}

  /** Any page that the control shows can call it. */
  void RegisterCppFunction(const std::string& name, NativeFunction function);
  /** `callback` runs only if the page has that function and it returns an object. */
  void CallJsFunction(const std::string& name, const std::string& parameters,
                      NativeCallback callback);

  /** Serves "CallCppFunction" and "ExecuteCppCallback", and ignores other messages. */
  void receive(const std::string& message, const std::vector<std::string>& arguments);

 private:
  void HandleCallCppFunction(const std::string& name, const std::string& parameters, int id);
  void HandleExecuteCppCallback(int id, const std::string& result);

  std::function<void(const std::string&)> runScript_;
  std::map<std::string, NativeFunction> nativeFunctions_;
  std::map<int, NativeCallback> nativeCallbacks_;
  int lastId_ = 0;
};

}  // namespace gsk::browser
