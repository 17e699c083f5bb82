#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QTimer>

#include "common/base/external_link.h"
#include "common/qt/widgets/qt_widget.h"
#include "webview/core/config/config_controller.h"
#include "webview/windows/page_bridge.h"

namespace gsk::glasswing {

class Delegate;
class LoadingAnimationContainer;
class PageCursor;
class QtWebView;

/** The "errorCode" of a result. */
enum class OpenError { NoPage = 0, AlreadyOpen = 1, LoadFailed = 2, TimedOut = 3 };

/** {"code":1,"errorCode":n}, with "msg" if there is a reason. */
std::string failureResult(OpenError error, const char* reason = nullptr);

/** A page that covers the game: the bulletin or the portal, which fill in the hooks.
 *
 *  It may begin by preloading, hidden and without scripts. Once opened it shows the loading
 *  animation until its page says "ready", and gives exactly one result, however it ends. */
class PageWindow : public QtWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::seconds kReadyLimit{10};

  ~PageWindow() override;

  /** Fetches the pages into the disk cache. The window goes unless it is opened in time. */
  void Preload(PreloadList pages);
  void Open(const std::string& key, const QUrl& url);
  /** The game's request, which a preloading window refuses. */
  void Close();
  void ShowWebToast(int level, const std::string& message);

  bool IsPreloading() const { return !opened_; }
  /** The bulletin type or portal target; empty while preloading. */
  const std::string& key() const { return key_; }

 protected:
  enum class Moment { PreloadStarted, Preloaded, Opened, ReadyHeard, Ready, GameClose, PageClose };

  PageWindow(Delegate& delegate, std::chrono::milliseconds readyLimit);

  /** The messages that only this kind of window understands. */
  virtual std::vector<PageMessage> ownMessages() = 0;
  virtual void reportResult(std::string json) = 0;
  virtual void reportGameScheme(const std::string& url) = 0;
  virtual void reportClosed() = 0;

  // Telemetry.
  virtual void logMoment(Moment moment) = 0;
  virtual void logFailure(OpenError error) = 0;
  virtual void logLinkClick(const char* linkType, const std::string& url) = 0;

  Delegate& delegate() const { return delegate_; }
  WebPage& page() const;
  /** The entry that was preloaded last. */
  const PreloadEntry& preloadEntry() const { return preloadEntry_; }

  void closeEvent(QCloseEvent* event) override;

 private:
  enum class State { Loading, Shown, Closed };

  void createView();
  std::vector<PageMessage> pageMessages();
  void preloadNext();

  void onLoadStarted();
  void onUrlChanged();
  void onLoadFinished(bool ok);
  void onTimeout();
  void restartReadyTimer();
  void fail(OpenError error);

  void onWebviewReady();
  void onClosedWebview();
  void onWebviewEvent(const Json& data);
  void onOpenExternalBrowser(const std::string& url);
  void onOpenMiniWebView(const std::string& url);
  void onOpenGameScheme(const std::string& url);

  void showPage();
  void dismissLoadingAnimation();

  Delegate& delegate_;
  PageCursor* const cursor_;
  QtWebView* view_ = nullptr;
  QPointer<LoadingAnimationContainer> loadingAnimation_;
  QTimer readyTimer_;

  State state_ = State::Loading;
  bool opened_ = false;
  std::string key_;
  std::optional<OpenError> failure_;

  bool loadUnderWay_ = false;
  bool loadedOnce_ = false;
  bool loadFailed_ = false;
  PreloadList preloadQueue_;
  PreloadEntry preloadEntry_;
  LinkBurst outsideLinks_;
};

}  // namespace gsk::glasswing
