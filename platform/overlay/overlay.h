#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include <QSize>

#include "platform/gamewindow/game_link.h"
#include "platform/overlay/trellis.h"
#include "platform/overlay/ui_thread.h"

class QEventLoop;

namespace gsk::trellis {

class Frame;

/** One library's callbacks. */
struct Client {
  Callback onReady;
  Callback onExit;
  StatusCallback onStatus;
  ResizeCallback onResize;
};

/** The life cycle that the libraries share, the game window it follows, and the frame. Thread rules
 *  are those of the entries in trellis.h. */
class Overlay {
 public:
  Overlay();

  InitResult init(uint64_t window, const Client& client);
  int runHost(uint64_t window, const Client& client);
  void exit();
  bool isHost() const { return host_; }

  void addWidget(QWidget* widget, const char* styleSheet);
  void removeWidget(QWidget* widget, bool destroy);
  void showFrame(bool show);
  void onForwardedMessage(WindowMessage message);
  QSize gameSize() const;

  void runNestedLoop();
  void stopNestedLoop();

  std::atomic<Config> config;

 private:
  enum class State { NeverStarted, Starting, Running, Exited, Failed };

  /** Adds the client, and the window if one is given, and returns the state that it found;
   *  Exited where it posted the ready callbacks of a start after an end. */
  State enrol(uint64_t window, const Client& client);
  uint64_t requestedWindow() const;
  /** On the plugin thread, which makes the connection to the display; in a host, before it. */
  bool adoptWindow(uint64_t window);
  void reportFailure();
  void onWindowEvent(const WindowEvent& event, const WindowState& state);

  /** Runs the step at once on the plugin thread and posts it from any other; not once the frame has
   *  gone. */
  void withFrame(const std::function<void()>& step);
  UiThread::Steps steps();
  void createFrame();
  void runReadyCallbacks();
  void runExitCallbacks();
  void followWindow();
  void reportSize();
  void endNestedLoops();

  template <class Function>
  std::vector<Function> copyOf(const std::vector<Function>& callbacks) const;

  std::mutex startMutex_;
  mutable std::mutex mutex_;
  State state_ = State::NeverStarted;
  std::atomic<bool> host_ = false;
  std::vector<Callback> onReady_;
  std::vector<Callback> onExit_;
  std::vector<StatusCallback> onStatus_;
  std::vector<ResizeCallback> onResize_;
  /** The places in the UI thread's queue of the last end and the last ready callbacks posted. */
  uint64_t posts_ = 0;
  uint64_t lastEnd_ = 0;
  uint64_t lastReady_ = 0;
  /** The window that the latest init named. */
  uint64_t requested_ = 0;
  uint64_t window_ = 0;
  WindowState windowState_;
  QSize size_;

  /** Held while the watch is replaced; the watch's listener never takes it. */
  std::mutex adoptionMutex_;
  int watch_ = 0;

  // Plugin thread only.
  Frame* frame_ = nullptr;
  std::vector<QEventLoop*> nestedLoops_;
  QSize reportedSize_;
  size_t clientsTold_ = 0;
};

Overlay& overlay();

}  // namespace gsk::trellis
