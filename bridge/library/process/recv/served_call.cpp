#include "bridge/library/process/recv/served_call.h"

#include "bridge/library/process/server/server_assist.h"

namespace gsk::tendril {

void sendReply(const Call& call, std::string_view text, Serial serial) {
  ICPServerAssist::instance().sendMsg(replyMessage(call.module, call.reply, text, serial),
                                      /*queueIfUnconnected=*/true);
}

void sendPairReply(const Call& call, std::string_view msgType, std::string_view msgData) {
  ICPServerAssist::instance().sendMsg(pairReplyMessage(call.module, call.reply, msgType, msgData),
                                      /*queueIfUnconnected=*/true);
}

}  // namespace gsk::tendril
