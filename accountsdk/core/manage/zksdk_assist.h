#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "gsk/zksdk.h"
#include "platform/overlay/trellis.h"

class QWidget;

namespace gsk {
struct BasicStatus;
}

namespace gsk::zksdk {

class QZkSdkImpl;

/** The library's life cycle and the road of every call to the plugin thread. The exports call it
 *  on any thread and it returns at once; the operations marked so run on the plugin thread. */
class QZksdkAssist {
 public:
  static QZksdkAssist& instance();

  // The exports' bodies. Any thread.
  void initLibrary(void* hostParam);
  int init(const std::string& appCode, ZkSdkLogoutCallback onLogout,
           ZkSdkOverlayStatusCallback onOverlayStatus);
  void uninit();
  int login(bool automatic, ZkSdkLoginCallback callback);
  int getAutoLoginAccount(char* buffer, int length);
  int payByPayment(const std::string& productId, const std::string& requestData,
                   ZkSdkPayCallback callback);
  int showAccountCenter(ZkSdkAccountCenterCallback callback, void* user);
  /** Runs the task on the plugin thread with the impl. Where there is none by then, or the overlay
   *  could not start, `refuse` runs in its place, on the game thread. */
  void postToImpl(std::function<void(QZkSdkImpl&)> task, std::function<void()> refuse = {});

  // Any thread.
  /** `refuse` runs in its place, on the game thread, where the overlay could not start. */
  void postToPluginThread(std::function<void()> task, std::function<void()> refuse = {});
  void postToGameThread(std::function<void()> task);
  void showFrameWindow(bool show);
  void stopRunMainWnd();

  // Plugin thread.
  QZkSdkImpl* impl() const { return impl_; }
  void addWidget(QWidget* widget, const char* styleSheet = nullptr);
  void removeWidget(QWidget* widget, bool destroy);
  void getGameWindowSize(int* height, int* width);
  trellis::Config getTrellisConfig();
  void setTrellisConfig(const trellis::Config& config);
  /** Sets the second byte of the overlay's shared setting, as a login starts (0) and ends (1). */
  void setLoginFlag(uint8_t value);
  void startRunMainWnd();
  void onLoginResult(int code, const std::string& uid, const std::string& text);
  void logout(int type);
  void paymentEnd(int code);
  void showAccountCenterEnd(int code);
  void showFullLoading(bool show);
  void showNetworkError(int requestId, int error, const BasicStatus& envelope, QWidget* parent);

 private:
  static void initlog();
  static void onUIThreadStartCallback();
  static void onUiExitCallback();
  static void onStatusCallback(int status);
  static void onWindowResizeCallback(int oldWidth, int oldHeight, int width, int height);

  /** Takes a start of the account service, unless one runs that no end has been asked for. */
  bool beginStart(const std::string& appCode);
  /** The part of an end that forgets the start it ends. Plugin thread. */
  void forgetEndedStart();
  void setupObjects(bool fetchConfig);
  void payTask(const std::string& productId, const std::string& requestData,
               ZkSdkPayCallback callback);
  void buildUserCenterUrl(ZkSdkAccountCenterCallback callback, void* user);
  void logLastLoginAccountEnd();

  std::mutex initMutex_;
  bool libraryStarted_ = false;
  /** Made on the plugin thread; never destroyed, since Qt ends with the process. */
  QZkSdkImpl* impl_ = nullptr;
  bool gamepadStarted_ = false;
  std::atomic<ZkSdkOverlayStatusCallback> overlayStatusCallback_ = nullptr;
  std::atomic<ZkSdkLogoutCallback> logoutCallback_ = nullptr;

  // ZkSdkUnInit returns before its end runs on the plugin thread, and a ZkSdkInit may come in
  // between: each start taken has a number, and each end asked for remembers the start it ends,
  // so that it leaves a later one alone.
  std::mutex startMutex_;
  uint64_t start_ = 0;
  std::deque<uint64_t> endsAsked_;
};

}  // namespace gsk::zksdk
