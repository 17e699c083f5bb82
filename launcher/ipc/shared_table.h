#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/os/named_lock.h"
#include "platform/os/shared_memory.h"

namespace gsk::ipc {

inline constexpr uint32_t kTableVersion = 0x00020001;

/** One table in shared memory, with the lock that its writers take. An operation on a table that
 *  is not attached, or whose lock stays taken, fails and changes nothing. */
class CSharedManagerBase {
 public:
  bool ready() const { return memory_ != nullptr; }
  void Detach() { memory_.reset(); }

 protected:
  /** The full name of a mapping or a lock. */
  static std::string objectName(std::string_view suffix);

  /** Starts a new table with `header` and zeros. One that begins otherwise is left alone. */
  bool OpenShared(const std::string& name, std::string lockName, const std::string& header,
                  size_t size, os::Timeout lockWait);

  /** Runs `step` under the lock and returns its result, or else that type's empty value. */
  template <class Step>
  auto locked(const Step& step) const -> decltype(step()) {
    if (!ready()) return {};
    const os::NamedLock lock(lockName_, lockWait_);
    if (!lock) return {};
    return step();
  }

  /** Empty while the table is not attached. */
  std::string_view view() const { return ready() ? memory_->view() : std::string_view(); }
  void write(size_t offset, std::string_view bytes);

 private:
  std::unique_ptr<os::SharedMemory> memory_;
  std::string lockName_;
  os::Timeout lockWait_;
};

}  // namespace gsk::ipc
