#include "platform/overlay/overlay.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEventLoop>

#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "platform/overlay/frame.h"
#include "platform/overlay/window_system.h"

namespace gsk::trellis {
namespace {

template <class Function>
void addOnce(std::vector<Function>& callbacks, Function callback) {
  if (callback && std::ranges::count(callbacks, callback) == 0) callbacks.push_back(callback);
}

bool claimsInput(WindowMessage message) {
  return message == WindowMessage::SetFocus || message == WindowMessage::LeftButtonUp ||
         message == WindowMessage::RightButtonUp;
}

/** Qt would keep its cache of compiled shaders in the folder that the live variables name, a
 *  relative one taken from the working folder, whatever the kit resolved for its own: there is
 *  none. Before the application is made. */
void keepNoShaderCache() {
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
}

}  // namespace

Overlay& overlay() {
  static Immortal<Overlay> instance;
  return *instance;
}

Overlay::Overlay() : size_(Frame::kOwnSize) {
  log::toConsole("Trellis");
}

InitResult Overlay::init(uint64_t window, const Client& client) {
  // The display itself is asked on the UI thread, which a display that never answers may hold.
  if (!displayNamed()) {
    LOG_ERROR("there is no display to show windows on");
    uiThread().refuseUntilStarted();
    return kFailed;
  }
  const std::lock_guard starting(startMutex_);
  switch (enrol(window, client)) {
    case State::NeverStarted:
      // Qt connects on the UI thread, while the game's thread may connect too.
      prepareConnections();
      keepNoShaderCache();
      if (!uiThread().start(steps())) {
        const std::lock_guard lock(mutex_);
        state_ = State::NeverStarted;
        return kFailed;
      }
      // The caller may be a worker; the thread that pumps is most likely the one that will exit.
      GameWindow_Post([] { uiThread().guardMainThread(); });
      return kStarting;
    case State::Running:
      uiThread().post([this, window] { adoptWindow(window), reportSize(); });
      return kRunning;
    case State::Failed:
      LOG_ERROR("the overlay could not start, and does not try again");
      return kFailed;
    case State::Starting:
      uiThread().post([this, window] { adoptWindow(window); });
      return kStarting;
    default:
      return kStarting;
  }
}

int Overlay::runHost(uint64_t window, const Client& client) {
  // A host has nothing else to do meanwhile, and no game waits for it.
  if (!adoptWindow(window)) return kFailed;
  if (enrol(window, client) != State::NeverStarted) {
    LOG_ERROR("a process that already has a UI thread cannot become a host");
    return kFailed;
  }
  host_ = true;
  keepNoShaderCache();
  return uiThread().run(steps()) ? 0 : kFailed;
}

Overlay::State Overlay::enrol(uint64_t window, const Client& client) {
  const std::lock_guard lock(mutex_);
  addOnce(onReady_, client.onReady);
  addOnce(onExit_, client.onExit);
  addOnce(onStatus_, client.onStatus);
  addOnce(onResize_, client.onResize);
  if (window != 0) requested_ = window;

  const State found = state_;
  if (found == State::Failed || found == State::NeverStarted) {
    if (found == State::NeverStarted) state_ = State::Starting;
    return found;
  }
  // An end that has not yet run would come after this start: its ready callbacks go after it.
  const bool restarts = found == State::Exited || lastEnd_ > lastReady_;
  if (!restarts) return found;
  state_ = State::Starting;
  // Posted under the lock, so that it precedes the tasks of a second caller too.
  lastReady_ = ++posts_;
  uiThread().post([this] { runReadyCallbacks(); });
  return State::Exited;
}

void Overlay::exit() {
  if (host_) return uiThread().quit();
  const auto end = [this] {
    {
      const std::lock_guard lock(mutex_);
      if (state_ == State::Running) state_ = State::Exited;
    }
    runExitCallbacks();
  };
  if (uiThread().isCurrent()) return withFrame(end);
  // Under the lock, so that a start asked for after it knows its place in the queue.
  const std::lock_guard lock(mutex_);
  lastEnd_ = ++posts_;
  withFrame(end);
}

UiThread::Steps Overlay::steps() {
  return {
      .begin =
          [this] {
            createFrame();
            runReadyCallbacks();
          },
      .end = [this] { runExitCallbacks(); },
      .release = [this] { delete std::exchange(frame_, nullptr); },
      .failed = [this] { reportFailure(); },
  };
}

void Overlay::reportFailure() {
  {
    const std::lock_guard lock(mutex_);
    state_ = State::Failed;
  }
  for (const auto onStatus : copyOf(onStatus_)) guarded([&] { onStatus(kOverlayFailed); });
}

void Overlay::createFrame() {
  frame_ = new Frame;
  QObject::connect(frame_, &Frame::emptied, [this] { endNestedLoops(); });
  // As a task: a client must not be re-entered from inside its own addWidget_Trellis.
  QObject::connect(frame_, &Frame::wantedChanged, [this](bool shown) {
    uiThread().post([this, shown] {
      for (const auto onStatus : copyOf(onStatus_)) onStatus(shown ? kFrameShown : kFrameHidden);
    });
  });
}

void Overlay::runReadyCallbacks() {
  adoptWindow(requestedWindow());
  followWindow();
  // More callers may enrol meanwhile; each was promised its callback.
  std::unique_lock lock(mutex_);
  for (size_t next = 0; next < onReady_.size(); ++next) {
    const Callback onReady = onReady_[next];
    lock.unlock();
    guarded(onReady);
    lock.lock();
  }
  state_ = State::Running;
  lock.unlock();
  clientsTold_ = 0;
  reportSize();
}

void Overlay::runExitCallbacks() {
  for (const Callback onExit : copyOf(onExit_)) guarded(onExit);
  frame_->clear();
  endNestedLoops();
}

uint64_t Overlay::requestedWindow() const {
  const std::lock_guard lock(mutex_);
  return requested_;
}

bool Overlay::adoptWindow(uint64_t window) {
  const std::lock_guard adopting(adoptionMutex_);
  std::unique_lock lock(mutex_);
  if (windowState_.exists && (window == 0 || window == window_)) return true;
  lock.unlock();
  if (window == 0) window = GameWindow_Current();

  WindowState state;
  if (!GameWindow_Query(window, &state)) {
    LOG_ERROR("there is no display to show windows on");
    return false;
  }
  if (window == 0) return true;
  if (!state.exists) {
    // The frame then stands by itself, as without a window.
    LOG_ERROR("there is no window with the id {:#x}", window);
    return false;
  }

  GameWindow_Unwatch(watch_);
  lock.lock();
  window_ = window;
  windowState_ = {};
  lock.unlock();
  watch_ = GameWindow_Watch(window, std::bind_front(&Overlay::onWindowEvent, this), state);

  // Read again now that no change can be missed; what the watch has reported since is newer.
  GameWindow_Query(window, &state);
  lock.lock();
  if (!windowState_.exists) windowState_ = state;
  if (windowState_.exists) size_ = {windowState_.width, windowState_.height};
  lock.unlock();
  uiThread().post([this] { followWindow(), reportSize(); });
  return true;
}

void Overlay::onWindowEvent(const WindowEvent& event, const WindowState& state) {
  std::unique_lock lock(mutex_);
  const bool changed = std::exchange(windowState_, state) != state;
  if (state.exists) size_ = {state.width, state.height};
  lock.unlock();
  if (changed) uiThread().post([this] { followWindow(), reportSize(); });
  onForwardedMessage(event.message);
}

// Geometry and visibility come from the watch, which a host has on the game's window too.
void Overlay::onForwardedMessage(WindowMessage message) {
  if (claimsInput(message)) withFrame([this] { frame_->reclaimFocus(); });
}

void Overlay::followWindow() {
  std::unique_lock lock(mutex_);
  const uint64_t window = window_;
  const WindowState state = windowState_;
  lock.unlock();
  if (window != 0 && frame_) frame_->follow(window, state);
}

QSize Overlay::gameSize() const {
  const std::lock_guard lock(mutex_);
  return size_;
}

void Overlay::reportSize() {
  const QSize size = gameSize();
  const QSize before = reportedSize_.isValid() ? reportedSize_ : size;
  const auto callbacks = copyOf(onResize_);
  const size_t first = size == before ? clientsTold_ : 0;
  reportedSize_ = size;
  clientsTold_ = callbacks.size();
  for (size_t index = first; index < callbacks.size(); ++index) {
    callbacks[index](before.width(), before.height(), size.width(), size.height());
  }
}

void Overlay::addWidget(QWidget* widget, const char* styleSheet) {
  if (!widget) return;
  withFrame([this, widget = QPointer(widget), style = QString::fromUtf8(styleSheet)] {
    adoptWindow(0);  // the game may have attached a window, or a new one, since init
    followWindow();
    if (widget) frame_->add(widget, style);
    uiThread().renewExitHandler();
  });
}

void Overlay::removeWidget(QWidget* widget, bool destroy) {
  if (!widget) return;
  withFrame([this, widget = QPointer(widget), destroy] {
    if (widget) frame_->remove(widget);
    if (widget && destroy) widget->deleteLater();
  });
}

void Overlay::showFrame(bool show) {
  withFrame([this, show] { frame_->setAllowed(show); });
}

void Overlay::runNestedLoop() {
  if (!uiThread().isCurrent() || !frame_) return;
  QEventLoop loop;
  nestedLoops_.push_back(&loop);
  loop.exec();
  std::erase(nestedLoops_, &loop);
}

void Overlay::stopNestedLoop() {
  withFrame([this] {
    if (nestedLoops_.empty()) return;
    nestedLoops_.back()->quit();
    nestedLoops_.pop_back();
  });
}

void Overlay::endNestedLoops() {
  for (QEventLoop* loop : std::exchange(nestedLoops_, {})) loop->quit();
}

void Overlay::withFrame(const std::function<void()>& step) {
  if (!uiThread().isCurrent()) return uiThread().post([this, step] { withFrame(step); });
  if (frame_) step();
}

template <class Function>
std::vector<Function> Overlay::copyOf(const std::vector<Function>& callbacks) const {
  const std::lock_guard lock(mutex_);
  return callbacks;
}

}  // namespace gsk::trellis
