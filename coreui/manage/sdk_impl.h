#pragma once

#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "common/base/external_link.h"
#include "common/qt/skin/full_loading_switch.h"
#include "coreui/manage/tranlate_language_assist.h"
#include "coreui/net/net_work_assist.h"
#include "gsk/core_ui.h"

namespace gsk::coreui {

class AgreementDialog;
class CaptchaWebWidget;
class QtWebViewInternalWidget;

/** Carries out the library's flows. Plugin thread. */
class SdkImpl : public QObject {
 public:
  SdkImpl();

  NetWorkAssist& network() { return network_; }
  void applyLanguage();
  void onWindowResize(int width, int height);

  // In sdk_impl_agreements.cpp.
  void showProtocolView();
  void showGameProtocol(const std::string& type, N7CoreUIResultCallback callback);
  void showInternalGameProtocolView(N7CoreUIResultCallback callback);

  // In sdk_impl_pages.cpp.
  void showCaptcha(const std::string& parameters, N7CoreUICaptchaCallback callback);
  void showUserCenter(const std::string& url, N7CoreUIResultCallback callback);
  void showUserProtocol(const std::string& url, N7CoreUIResultCallback callback);
  /** A second window, for a link that must not replace the page of the first. */
  void showLinkWindow(const QString& url, const QString& title);

 private:
  void initSdk();
  void openMmkvStores();

  static void onGameProtocolPageResult(int code);
  bool onAgreementVersion(const NetworkResponse& response);
  template <class Dialog>
  void showAgreementDialog(const AgreementInfo& info, std::string_view step);
  void onAgreeGameProtocol(bool agree);
  bool onAgreementUpdated(const NetworkResponse& response);
  void answerProtocol(int code) const;

  QtWebViewInternalWidget* createWebWindow();
  void showWebView(const QString& url, const QString& title, N7CoreUIResultCallback onClosed);
  void onCloseWidget();
  void onGlasswing_OpenCaptca(const QString& msgType, const QString& msgBody) const;
  void onSendMsgToNative(const QString& msgType, const QString& msgBody);
  void updateDeviceToken(const std::string& token) const;

  TranlateLanguageAssist language_;
  NetWorkAssist network_;
  FullLoadingSwitch fullLoading_;
  QPointer<QtWebViewInternalWidget> webWindow_;
  QPointer<QtWebViewInternalWidget> linkWindow_;
  QPointer<CaptchaWebWidget> captchaWidget_;

  // Of each kind, the latest callback gets the answers of earlier calls too.
  N7CoreUIResultCallback protocolCallback_ = nullptr;
  N7CoreUIResultCallback userCenterCallback_ = nullptr;
  N7CoreUICaptchaCallback captchaCallback_ = nullptr;
  /** Everyone who opened a page in the web window, each once. */
  std::vector<N7CoreUIResultCallback> awaitingClose_;
  LinkBurst pageLinks_;
};

}  // namespace gsk::coreui
