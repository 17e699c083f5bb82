#include "webview/core/frame_wrapper.h"

#include <atomic>

#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "platform/os/module.h"

namespace gsk::glasswing {
namespace {

std::atomic<const os::Library*> overlay = nullptr;

template <class Function>
Function* findEntry(const char* name) {
  const os::Library* library = overlay.load();
  if (!library) return nullptr;
  Function* entry = library->find<Function>(name);
  if (!entry) LOG_ERROR("Can not find funcp_{}_", name);
  return entry;
}

#define OVERLAY_ENTRY(name) findEntry<decltype(::name)>(#name)

std::function<void()> guardedTask(std::function<void()> task) {
  return [task = std::move(task)] { guarded(task); };
}

}  // namespace

void FrameWrapper::InitLoad() {
  static const Immortal<os::Library> library(os::Library::loadSibling("Trellis"));
  if (*library) {
    overlay = &*library;
  } else {
    LOG_ERROR("Can not load trellis library!");
  }
}

int FrameWrapper::init_Trellis(trellis::Callback onInited, trellis::Callback onUninited,
                               trellis::ResizeCallback onResize) {
  const auto entry = OVERLAY_ENTRY(init_Trellis);
  return entry ? entry(nullptr, onInited, onUninited, nullptr, onResize) : trellis::kFailed;
}

void FrameWrapper::workAsynPluginThread_Trellis(std::function<void()> task) {
  const auto entry = OVERLAY_ENTRY(workAsynPluginThread_Trellis);
  if (entry) entry(guardedTask(std::move(task)));
}

void FrameWrapper::workAsynPluginThreadOrRefuse_Trellis(std::function<void()> task,
                                                        std::function<void()> refuse) {
  const auto entry = OVERLAY_ENTRY(workAsynPluginThreadOrRefuse_Trellis);
  if (entry) entry(guardedTask(std::move(task)), guardedTask(std::move(refuse)));
}

void FrameWrapper::workAsynGameThread_Trellis(std::function<void()> task) {
  const auto entry = OVERLAY_ENTRY(workAsynGameThread_Trellis);
  if (entry) entry(guardedTask(std::move(task)));
}

void FrameWrapper::addWidget_Trellis(QWidget* widget) {
  if (const auto entry = OVERLAY_ENTRY(addWidget_Trellis)) entry(widget, nullptr);
}

void FrameWrapper::removeWidget_Trellis(QWidget* widget) {
  if (const auto entry = OVERLAY_ENTRY(removeWidget_Trellis)) entry(widget, true);
}

}  // namespace gsk::glasswing
