#pragma once

#include <chrono>
#include <optional>

#include <QObject>
#include <QTimer>
#include <QUrl>

class QWidget;

namespace gsk {

class WebView;

/** Shows a window's web view, its loading layer or its error layer, as the view's loads go.
 *
 *  A navigation that asks no server for a document, such as a refused link or a mailto address,
 *  is no failure: the window returns to what it showed before. Plugin thread. */
class LoadStates : public QObject {
  Q_OBJECT

 public:
  enum class State { Idle, Loading, Shown, Failed };

  /** Siblings of the view, which the window keeps over it and at its size. */
  struct Layers {
    QWidget* loading;
    QWidget* error;
  };

  struct Options {
    /** A load that takes longer is stopped and has failed. */
    std::optional<std::chrono::milliseconds> timeout;
    /** Otherwise the loading layer merely covers the view. */
    bool hideViewWhileLoading = false;
    /** Otherwise only load, retry and beginLoading bring up the loading layer. */
    bool coverEveryLoad = true;
    /** Otherwise a document that comes with an HTTP error status counts as a failure. */
    bool showErrorDocuments = false;
  };

  /** Becomes a child of the view and the request interceptor of its page, which must be set. */
  LoadStates(WebView* view, Layers layers, Options options);

  State state() const { return state_; }

  /** Shows the loading layer for a load that the caller starts itself. */
  void beginLoading();
  /** Loads an address that the kit chose, which becomes the entry origin. */
  void load(const QUrl& address);
  /** Loads the address that failed; if none did, reloads the page. */
  void retry();

 signals:
  void stateChanged(gsk::LoadStates::State state);

 private:
  class DocumentRequests;

  void onLoadStarted();
  void onDocumentArrived();
  void onUrlChanged(const QUrl& url);
  void onLoadFinished(bool ok);
  void onTimeout();
  void startLoad(bool covered);
  void enter(State state, bool covered = false);

  WebView* const view_;
  const Layers layers_;
  const Options options_;
  QTimer timer_;
  State state_ = State::Idle;
  State settledState_ = State::Idle;
  /** The document that the present load has asked for, if any. */
  std::optional<QUrl> requested_;
  bool documentArrived_ = false;
  QUrl failedAddress_;
  /** The address given to load, until it has brought a document. */
  QUrl unreachedEntry_;
};

}  // namespace gsk
