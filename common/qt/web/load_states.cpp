#include "common/qt/web/load_states.h"

#include <QPointer>
#include <QWebEngineUrlRequestInterceptor>

#include "common/qt/web/web_view.h"

namespace gsk {

/** With its error pages off, the engine forgets an address that it could not reach. */
class LoadStates::DocumentRequests final : public QWebEngineUrlRequestInterceptor {
 public:
  explicit DocumentRequests(LoadStates& states, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), states_(&states) {}

  void interceptRequest(QWebEngineUrlRequestInfo& request) override {
    if (states_ && request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame &&
        request.requestUrl().scheme().startsWith("http")) {
      states_->requested_ = request.requestUrl();
    }
  }

 private:
  const QPointer<LoadStates> states_;
};

LoadStates::LoadStates(WebView* view, Layers layers, Options options)
    : QObject(view), view_(view), layers_(layers), options_(options) {
  view_->page()->setUrlRequestInterceptor(new DocumentRequests(*this, view_->page()));
  timer_.setSingleShot(true);
  // A coarse timer may give up on a page half a second before the time it was allowed.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &LoadStates::onTimeout);
  connect(view_, &QWebEngineView::loadStarted, this, &LoadStates::onLoadStarted);
  connect(view_, &QWebEngineView::loadFinished, this, &LoadStates::onLoadFinished);
  connect(view_->webPage(), &WebPage::documentArrived, this, &LoadStates::onDocumentArrived);
  connect(view_, &QWebEngineView::urlChanged, this, &LoadStates::onUrlChanged);
  for (QWidget* layer : {layers_.error, layers_.loading}) {
    layer->hide();
    layer->raise();
  }
}

void LoadStates::beginLoading() {
  startLoad(true);
}

void LoadStates::load(const QUrl& address) {
  beginLoading();
  requested_ = address;
  unreachedEntry_ = address;
  view_->webPage()->loadEntry(address);
}

void LoadStates::retry() {
  if (!unreachedEntry_.isEmpty()) return load(unreachedEntry_);
  const bool pageIsBehind =
      settledState_ == State::Failed && !failedAddress_.isEmpty() && failedAddress_ != view_->url();
  beginLoading();
  if (pageIsBehind) {
    view_->load(failedAddress_);
  } else {
    view_->reload();
  }
}

void LoadStates::onLoadStarted() {
  startLoad(options_.coverEveryLoad || !layers_.loading->isHidden());
}

void LoadStates::onDocumentArrived() {
  unreachedEntry_.clear();
  documentArrived_ = true;
}

// Going back within a document starts no load.
void LoadStates::onUrlChanged(const QUrl& url) {
  if (state_ == State::Failed && unreachedEntry_.isEmpty() && url != failedAddress_) {
    enter(State::Shown);
  }
}

void LoadStates::onLoadFinished(bool ok) {
  if (ok || (options_.showErrorDocuments && documentArrived_)) {
    enter(State::Shown);
  } else if (requested_ || settledState_ == State::Idle) {
    failedAddress_ = requested_.value_or(failedAddress_);
    enter(State::Failed);
  } else {
    enter(settledState_);
  }
}

void LoadStates::onTimeout() {
  failedAddress_ = requested_.value_or(QUrl());
  enter(State::Failed);
  view_->stop();
}

void LoadStates::startLoad(bool covered) {
  documentArrived_ = false;
  if (options_.timeout) timer_.start(*options_.timeout);
  enter(State::Loading, covered);
}

void LoadStates::enter(State state, bool covered) {
  state_ = state;
  if (state != State::Loading) {
    settledState_ = state;
    requested_.reset();
    timer_.stop();
  }
  layers_.loading->setVisible(covered);
  layers_.error->setVisible(state == State::Failed);
  view_->setVisible(state != State::Failed && !(covered && options_.hideViewWhileLoading));
  emit stateChanged(state);
}

}  // namespace gsk
