#pragma once

#include <optional>

#include "launcher/ipc/launcher_link.h"

namespace gsk::wicket {

struct Reply {
  ipc::NodeType node;
  ipc::LinkMessage message;
};

/** What the game hears of a request that no launcher could be started to serve: the failure result
 *  of its window, which is never the player's own cancel, or the close of its notice. None for a
 *  request that has no answer, and for one that a launcher would not answer either. */
std::optional<Reply> UnservedReply(const ipc::LinkMessage& request);

}  // namespace gsk::wicket
