#pragma once

#include <PBMessage.Id.pb.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/ipc/proc_node.h"

// What Castellan and libWicket agree on, on top of the nodes.
namespace gsk::ipc {

enum class NodeType : uint32_t { Sdk = 4, Launcher = 5, AntiAddiction = 6, UserInfo = 7 };

/** The longest text that fits a frame beside the other fields. */
inline constexpr size_t kLongestText = kLargestMessage - 18;

/** Where a message comes from: a request or a result as it happens, or a result that a restarted
 *  launcher replays from what its predecessor stored. */
enum class Origin { Live, Store };

struct LinkMessage {
  PBMessage::MsgID id;
  std::string text;
  NodeId sender = 0;
  Origin origin = Origin::Live;
};

/** The group of the game with this process id. */
std::string GroupName(os::ProcessId game);

/** Invalid UTF-8 in the text is replaced, because the other end could not read the message. */
bool SendLinkMessage(const CProcNode& from, const Recipients& to, PBMessage::MsgID id,
                     std::string_view text, Origin origin = Origin::Live);
/** None for null and for a message of another type. */
std::optional<LinkMessage> ReadLinkMessage(const google::protobuf::Message* message);

/** The launch block: a JSON text that the game leaves in shared memory for its launcher. */
class LaunchBlock {
 public:
  static constexpr size_t kLongestText = 65528;

  /** Leaves the text for as long as the result lives. */
  static std::optional<LaunchBlock> write(std::string_view text);
  static LaunchBlock of(os::ProcessId game);

  /** Empty if there is no block or its length leads outside it. */
  std::string ReadLaunchParams() const;

 private:
  std::unique_ptr<const os::SharedMemory> memory_;
};

}  // namespace gsk::ipc
