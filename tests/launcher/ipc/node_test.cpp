#include <google/protobuf/message.h>
#include <sys/stat.h>
#include <unistd.h>

#include "launcher/ipc/launcher_link.h"
#include "platform/os/files.h"
#include "sandbox/stage/plain_game.h"
#include "tests/support/staged_test.h"

namespace gsk::ipc {
namespace {

using namespace ::testing;
using namespace gsk::test;
using namespace std::chrono_literals;

struct Node {
  Node(const std::string& group, uint32_t type) { EXPECT_TRUE(node.Start(group, type)); }

  bool send(const Recipients& to, const std::string& text) const {
    return SendLinkMessage(node, to, PBMessage::PB_MSG_PLATFORM_SDK_LOGOUT, text);
  }

  Inbox<std::string> texts;
  CProcNode node{{.onMessage = [this](auto message, os::ProcessId) {
    const auto read = ReadLinkMessage(message.get());
    texts.put(read ? read->text : message ? message->GetTypeName() : "unknown");
  }}};
};

class LauncherNode : public HeadlessTest {
 protected:
  LauncherNode() { stage.set("keys", "link_scramble_key", "0102030405060708090a0b0c0d0e"); }
};

TEST_F(LauncherNode, MessagesReachTheNamedNodesAndNoOthers) {
  play([] {
    Node sender("A", 5), a4("A", 4), a6("A", 6), b4("B", 4);
    sender.send({.group = "A", .type = 4}, "type");
    sender.send({.id = a6.node.GetNodeId()}, "id");
    sender.send({.group = "B"}, "other group");
    sender.send({.type = 4}, "all groups");
    EXPECT_TRUE(sender.send({.group = "none"}, "nobody"));
    const std::string longest(kLongestText, 'x');
    EXPECT_FALSE(sender.send({}, longest + "xx"));
    EXPECT_TRUE(sender.send({}, longest));
    EXPECT_THAT(a4.texts.await(3), ElementsAre("type", "all groups", longest));
    EXPECT_THAT(a6.texts.await(2), ElementsAre("id", longest));
    EXPECT_THAT(b4.texts.await(3), ElementsAre("other group", "all groups", longest));

    a6.node.userData().SetUserData("k", "v");
    ASSERT_TRUE(a6.node.SetGroupName("B"));
    EXPECT_EQ(b4.node.userData().GetUserData("k"), "v");
    b4.send({.group = "B", .type = 6}, "moved");
    EXPECT_EQ(a6.texts.await(3).back(), "moved");

    const NodeId gone = a4.node.GetNodeId();
    a4.node.Stop();
    EXPECT_FALSE(sender.node.FindNode(gone));
    EXPECT_FALSE(a4.send({}, "stopped"));
  });
}

TEST_F(LauncherNode, MalformedDatagramsAreDroppedAndTheNextGoodOneIsServed) {
  play([] {
    Node target("A", 4);
    const auto raw = os::DatagramSocket::bind("raw", 10s);
    const auto frame = [](const std::string& type) {
      return ScramblePayload(*EncodeRecord(ProtobufFrame{type, ""}), *ScrambleKey());
    };
    const std::string good = frame("PBMessage.PBSMessageRsp");
    for (const std::string& bytes : {std::string(), good.substr(0, good.size() - 1),
                                     good + std::string(15000, 'x'), frame("No.Such"), good}) {
      raw->sendTo(MailboxName(target.node.GetNodeId()), bytes);
    }
    EXPECT_THAT(target.texts.await(2), ElementsAre("unknown", "PBMessage.PBSMessageRsp"));
  });
}

TEST_F(LauncherNode, FullMailboxCountsAsSentAndAMissingOneDoesNot) {
  play([] {
    const auto sender = CMessageWndReceiver::open({});
    const auto deaf = os::DatagramSocket::bind(MailboxName(1), 1ms);
    while (deaf->sendTo(MailboxName(1), "x") == os::DatagramSocket::SendResult::Sent) {
    }
    EXPECT_TRUE(sender->SendScrambled(NodeHeartbeatRecord{1}, 1));
    EXPECT_FALSE(sender->SendScrambled(NodeHeartbeatRecord{1}, 2));
  });
}

TEST_F(LauncherNode, MessageToOneNodeWhoseMailboxIsGoneIsNotSent) {
  play([] {
    Node sender("A", 5), alive("A", 4);
    // Left in the table as by a process that died: its mailbox went with it.
    const uint32_t address = CMessageWndReceiver::open({})->address();
    Companion dead({.program = "true"});
    CNodeDataManager table;
    table.AttachGroup("A", os::kForever);
    const NodeId gone = table.RegisterNode({address, 4, dead.process().id(), address}).value();

    EXPECT_FALSE(sender.send({.id = gone}, "to the one that is gone"));
    EXPECT_FALSE(sender.send({.group = "A", .id = gone}, "to the one that is gone"));
    EXPECT_TRUE(sender.send({.id = alive.node.GetNodeId()}, "to the live one"));
    // A message to many counts as sent, whoever is there.
    EXPECT_TRUE(sender.send({.group = "A", .type = 4}, "to all"));
    EXPECT_THAT(alive.texts.await(2), ElementsAre("to the live one", "to all"));
  });
}

TEST_F(LauncherNode, WatchRequestCountsOnlyFromTheProcessThatItNames) {
  play([] {
    Node watcher("A", 4), requester("A", 5);
    Companion victim({.program = "cat"});
    const auto other = static_cast<uint32_t>(victim.process().id());
    CNodeDataManager table;
    table.AttachGroup("A", os::kForever);
    table.RegisterNode({77, 9, victim.process().id(), 77});

    const NodeId target = watcher.node.GetNodeId();
    const auto self = static_cast<uint32_t>(os::currentProcessId());
    const auto forger = CMessageWndReceiver::open({});
    for (const NodeRequestRecord& forged : {NodeRequestRecord{77, target, other},
                                            {77, target, self},
                                            {requester.node.GetNodeId(), target, other},
                                            {requester.node.GetNodeId(), target + 1, self}}) {
      forger->SendScrambled(forged, target);
    }
    requester.send({.id = target}, "behind them");
    watcher.texts.await(1);
    EXPECT_FALSE(watcher.node.IsWatching(other) || watcher.node.IsWatching(self));

    requester.node.RequestNode(target);
    await("the watch", [&] { return watcher.node.IsWatching(self); });
    requester.node.Stop();
    await("its end", [&] { return !watcher.node.IsWatching(self); });
  });
}

TEST_F(LauncherNode, AnotherUsersDatagramIsDropped) {
  if (!os::isSuperuser()) GTEST_SKIP() << "only the superuser can become another user";
  const auto mailbox = os::DatagramSocket::bind("open", 1s);
  const auto folder = os::privateRuntimeFolder().value();
  ::chmod(folder.c_str(), 0777);
  ::chmod((folder / "open.mailbox").c_str(), 0777);
  play([&] {
    ASSERT_EQ(::setuid(65534), 0);
    ::_exit(mailbox->sendTo("open", "stranger") == os::DatagramSocket::SendResult::Sent ? 0 : 1);
  });
  mailbox->sendTo("open", "own");
  EXPECT_FALSE(mailbox->receive(100));
  EXPECT_EQ(mailbox->receive(100).value().bytes, "own");
}

}  // namespace
}  // namespace gsk::ipc
