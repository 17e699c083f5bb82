#pragma once

#include <exception>
#include <optional>
#include <string>

#include "launcher/ipc/launcher_link.h"
#include "platform/os/named_lock.h"

namespace gsk::launcher {

using ipc::NodeType;
using PBMessage::MsgID;
using enum PBMessage::MsgID;

/** A request's entry in the group's shared data, which outlasts a crash of the launcher. The first
 *  open request of a kind owns the entry and deletes it in the end, unless an exception ends the
 *  request: what it stored is then the heir's to serve. For a duplicate, and for a kind that has
 *  no entry, this object does nothing. */
class PendingSlot {
 public:
  PendingSlot(ipc::CProcNode& node, MsgID request, const std::string& gameId);
  PendingSlot(const PendingSlot&) = delete;
  ~PendingSlot();

  /** For a payment, this is the result that the game gets if the launcher dies now. */
  void store(const std::string& text);
  std::optional<std::string> read() const;

 private:
  ipc::CProcNode& node_;
  std::string name_;
  std::optional<os::NamedLock> claim_;
  const int unwinding_ = std::uncaught_exceptions();
};

}  // namespace gsk::launcher
