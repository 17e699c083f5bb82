#pragma once

#include <string>

namespace gsk {

/** The core UI's pages that open in the bridge's host, reached through libTendril beside this
 *  binary. A callback runs on a thread of the bridge. Without the library it runs at once, with the
 *  answer of a bridge that cannot send: 0, or a captcha that was closed. */
class N7CoreUi {
 public:
  using ResultCallback = void (*)(int result);
  using MessageCallback = void (*)(const char* msgType, const char* msgData);

  /** Loads the library on first use. */
  static const N7CoreUi& instance();

  void showUserProtocol(const std::string& url, ResultCallback callback) const;
  void showUserCenter(const std::string& url, ResultCallback callback) const;
  void showCaptca(const std::string& parameters, MessageCallback callback) const;

 private:
  using ShowPage = int(const char*, ResultCallback);
  using ShowCaptcha = int(const char*, MessageCallback);

  N7CoreUi();

  ShowPage* showUserProtocol_ = nullptr;
  ShowPage* showUserCenter_ = nullptr;
  ShowCaptcha* showCaptca_ = nullptr;
};

}  // namespace gsk
