#pragma once

#include "bridge/library/process/process_message.h"
#include "bridge/library/process/send/pending_calls.h"

// Which module's code a message, or an event in the life of the host, is for.
namespace gsk::tendril {

/** Serves a call in this process. An unknown module is ignored. */
void routeCall(const ProcessMessage& message);
/** Hands a reply to the module that sent the call. An unknown module is ignored. */
void routeReply(const ProcessMessage& message);

/** Gives each call that still waits for the host the answer of a lost host. Once the bridge has
 *  stopped, a later reply reaches nobody. */
void answerPendingCalls(Abandon abandon);
/** Sends the stored settings again, for the next host. */
void replaySettings();

}  // namespace gsk::tendril
