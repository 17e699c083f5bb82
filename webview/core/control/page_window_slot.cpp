#include "webview/core/control/page_window_slot.h"

#include "common/base/log.h"
#include "webview/core/frame_wrapper.h"
#include "webview/windows/page/page_window.h"

namespace gsk::glasswing {

PageWindowSlot::PageWindowSlot(LogLines lines, std::function<PageWindow*()> createWindow)
    : lines_(lines), createWindow_(std::move(createWindow)) {}

void PageWindowSlot::open(std::string key, QUrl url, std::function<void()> refuse,
                          std::function<void()> fail) {
  FrameWrapper::workAsynPluginThreadOrRefuse_Trellis(
      [this, key = std::move(key), url = std::move(url), refuse = std::move(refuse)] {
        if (opened()) {
          LOG_INFO("{}", lines_.openRefused);
          return refuse();
        }
        if (!window_) create(false);
        window_->Open(key, url);
      },
      std::move(fail));
}

void PageWindowSlot::preload(PreloadList pages) {
  if (pages.empty()) return;
  FrameWrapper::workAsynPluginThread_Trellis([this, pages = std::move(pages)] {
    if (window_) return LOG_INFO("{}", lines_.preloadRefused);
    create(true);
    window_->Preload(pages);
  });
}

void PageWindowSlot::create(bool preload) {
  LOG_DEBUG("Create webview container with preload{}", preload);
  window_ = createWindow_();
}

void PageWindowSlot::close() {
  FrameWrapper::workAsynPluginThread_Trellis([this] {
    if (!window_) return LOG_INFO("{}", lines_.nothingToClose);
    window_->Close();
  });
}

void PageWindowSlot::showToast(int level, std::string message) {
  FrameWrapper::workAsynPluginThread_Trellis([this, level, message = std::move(message)] {
    if (!window_) return LOG_INFO("{}", lines_.nothingToToastIn);
    window_->ShowWebToast(level, message);
  });
}

PageWindow* PageWindowSlot::opened() const {
  return window_ && !window_->IsPreloading() ? window_.data() : nullptr;
}

bool PageWindowSlot::shows(const std::string& key) const {
  return opened() && window_->key() == key;
}

void PageWindowSlot::release() {
  if (window_) window_->DeleteLater();
  window_.clear();
}

void PageWindowSlot::destroy() {
  const QPointer<PageWindow> window = window_;
  if (window) window->close();
  delete window;
}

}  // namespace gsk::glasswing
