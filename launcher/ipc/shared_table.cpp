#include "launcher/ipc/shared_table.h"

#include <algorithm>

#include "launcher/ipc/words.h"

namespace gsk::ipc {

std::string CSharedManagerBase::objectName(std::string_view suffix) {
  return std::string("TxSDK-Skein-2.0.0-T88M4RB6164L798VVT6F50Z78YA5T457-").append(suffix);
}

bool CSharedManagerBase::OpenShared(const std::string& name, std::string lockName,
                                    const std::string& header, size_t size, os::Timeout lockWait) {
  lockName_ = std::move(lockName);
  lockWait_ = lockWait;
  memory_ = os::SharedMemory::open(name, padded(header, size));
  if (!view().starts_with(header)) Detach();
  return ready();
}

void CSharedManagerBase::write(size_t offset, std::string_view bytes) {
  std::ranges::copy(bytes, memory_->bytes().begin() + offset);
}

}  // namespace gsk::ipc
