#include <fcntl.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "common/base/guarded.h"
#include "platform/gamewindow/window_watcher.h"
#include "platform/os/descriptor.h"
#include "platform/os/thread.h"
#include "platform/x11/connection.h"

namespace gsk {
namespace {

constexpr uint32_t kIconicState = 3;

int64_t packPair(int low, int high) {
  return static_cast<uint16_t>(low) | static_cast<int64_t>(static_cast<uint16_t>(high)) << 16;
}

WindowState readState(const x11::Connection& x, uint64_t window) {
  if (window > UINT32_MAX) return {};
  const auto size = x.ask(xcb_get_geometry, xcb_get_geometry_reply, window);
  const auto place =
      x.ask(xcb_translate_coordinates, xcb_translate_coordinates_reply, window, x.root(), 0, 0);
  const auto attributes = x.ask(xcb_get_window_attributes, xcb_get_window_attributes_reply, window);
  if (!size || !place || !attributes) return {};

  // Some window managers keep a minimised window mapped.
  const auto managed = x.numbers(window, "WM_STATE");
  const bool minimised = !managed.empty() && managed[0] == kIconicState;
  return {.exists = true,
          .visible = attributes->map_state == XCB_MAP_STATE_VIEWABLE && !minimised,
          .x = place->dst_x,
          .y = place->dst_y,
          .width = size->width,
          .height = size->height};
}

/** What the watcher's thread uses. It outlives the watcher where the thread still waits for the
 *  display: the thread is then left to end by itself. */
class Follower {
 public:
  Follower(uint64_t window, const WindowState& known, WindowListener listener,
           WindowWatcher::StateListener first)
      : window_(window), known_(known), listener_(std::move(listener)), first_(std::move(first)) {}

  /** The connection is made here, so that a display that never answers holds no caller. */
  void run() {
    x11::Connection x;
    if (!connected()) return;
    x_ = &x;
    constexpr uint32_t kEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
                                 XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    xcb_change_window_attributes(x.get(), window_, XCB_CW_EVENT_MASK, &kEvents);
    if (known_.exists) {
      // What changed since the caller looked.
      state_ = known_;
      refresh();
    } else {
      state_ = readState(x, window_);
      first_(state_);
      if (!state_.exists) LOG_ERROR("there is no window with the id {:#x}", window_);
    }
    const os::Descriptor display(::fcntl(xcb_get_file_descriptor(x.get()), F_DUPFD_CLOEXEC, 0));
    while (state_.exists) {
      // Reading the state can queue further events, so sleep only after a pass that found none.
      if (takeEvents() || !x) {
        refresh();
      } else if (os::waitReadable({&stop_.descriptor(), &display}) != &display) {
        return;
      }
    }
  }

  /** True where the thread has connected and must be waited for; otherwise it will not report
   *  anything from now on. */
  bool abandon() {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    stop_.raise();
    return connected_;
  }

  /** Told by the thread as its last step. */
  void ended() {
    const std::lock_guard lock(mutex_);
    ended_ = true;
    endedChanged_.notify_all();
  }

  void awaitEnd() {
    std::unique_lock lock(mutex_);
    endedChanged_.wait(lock, [this] { return ended_; });
  }

 private:
  bool connected() {
    const std::lock_guard lock(mutex_);
    connected_ = true;
    return !abandoned_;
  }

  bool takeEvents() {
    bool any = false;
    while (const x11::Reply<xcb_generic_event_t> event{xcb_poll_for_event(x_->get())}) {
      any = true;
      const int type = event->response_type & ~0x80;
      if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
        reportFocus(*reinterpret_cast<xcb_focus_in_event_t*>(event.get()), type == XCB_FOCUS_IN);
      }
    }
    return any;
  }

  void reportFocus(const xcb_focus_in_event_t& event, bool gained) {
    const bool byGrab = event.mode == XCB_NOTIFY_MODE_GRAB || event.mode == XCB_NOTIFY_MODE_UNGRAB;
    const bool within =
        event.detail == XCB_NOTIFY_DETAIL_INFERIOR || event.detail == XCB_NOTIFY_DETAIL_POINTER;
    if (byGrab || within) return;
    report({WindowMessage::Activate, gained});
    report({gained ? WindowMessage::SetFocus : WindowMessage::KillFocus});
  }

  void refresh() {
    const WindowState before = std::exchange(state_, readState(*x_, window_));
    if (!state_.exists) return report({WindowMessage::Destroy});
    if (state_ == before) return;

    const bool shownOrHidden = state_.visible != before.visible;
    if (shownOrHidden) report({WindowMessage::ShowWindow, state_.visible});
    report({WindowMessage::PositionChanged});
    if (state_.x != before.x || state_.y != before.y) {
      report({WindowMessage::Move, 0, packPair(state_.x, state_.y)});
    }
    if (shownOrHidden || state_.width != before.width || state_.height != before.height) {
      report({WindowMessage::Size, !state_.visible, packPair(state_.width, state_.height)});
    }
  }

  void report(const WindowEvent& event) { listener_(event, state_); }

  const uint64_t window_;
  const WindowState known_;
  const WindowListener listener_;
  const WindowWatcher::StateListener first_;
  const x11::Connection* x_ = nullptr;
  WindowState state_;
  os::Wakeup stop_;
  std::mutex mutex_;
  std::condition_variable endedChanged_;
  bool connected_ = false;
  bool abandoned_ = false;
  bool ended_ = false;
};

class X11Watcher final : public WindowWatcher {
 public:
  explicit X11Watcher(std::shared_ptr<Follower> follower) : follower_(std::move(follower)) {}

  // The thread is detached as it starts, so that one that ended by itself (its window gone, or
  // never there) leaves nothing behind; one that has connected is waited for here.
  ~X11Watcher() override {
    if (started_ && follower_->abandon()) follower_->awaitEnd();
  }

  bool start(uint64_t window) {
    const os::StartedThread started = os::startDetachedThread("gsk watch", [follower = follower_] {
      guarded([&] { follower->run(); });
      follower->ended();
    });
    if (!started) {
      // The watch still hears what the game tells, and the window's end.
      LOG_ERROR("cannot start a thread to watch the window {:#x}: {}", window, started.refusal);
      return false;
    }
    started_ = true;
    return true;
  }

 private:
  const std::shared_ptr<Follower> follower_;
  bool started_ = false;
};

}  // namespace

std::optional<WindowState> queryWindow(uint64_t window) {
  const x11::Connection x;
  return x ? std::optional(readState(x, window)) : std::nullopt;
}

std::unique_ptr<WindowWatcher> WindowWatcher::start(uint64_t window, const WindowState& known,
                                                    WindowListener listener, StateListener first) {
  auto watcher = std::make_unique<X11Watcher>(
      std::make_shared<Follower>(window, known, std::move(listener), std::move(first)));
  return watcher->start(window) ? std::move(watcher) : nullptr;
}

}  // namespace gsk
