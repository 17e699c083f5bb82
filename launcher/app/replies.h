#pragma once

#include <string>

#include "launcher/app/pending_slot.h"

namespace gsk::launcher {

/** The text that goes to the game for a message of this id: the text itself if it fits a frame,
 *  else the text shortened in what is only shown, and without what the game can do without, else
 *  the failure result of the request that it answers, as a closed window gives it. So every
 *  request still gets its one answer. */
std::string FitReply(MsgID id, const std::string& text);

}  // namespace gsk::launcher
