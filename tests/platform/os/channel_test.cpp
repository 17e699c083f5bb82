#include "platform/os/channel.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <future>

#include "common/base/clock.h"
#include "common/base/crypto.h"
#include "platform/os/files.h"
#include "tests/support/temp_folder.h"

namespace gsk::os {
namespace {

using namespace std::chrono_literals;

class ChannelTest : public ::testing::Test {
 protected:
  ChannelTest() {
    // Longer than any socket address.
    const auto runtime = folder_ / std::string(120, 'r');
    createFolders(runtime);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    raised.raise();
  }

  Wakeup raised;

 private:
  test::TempFolder folder_;
};

TEST_F(ChannelTest, CarriesWholeMessagesUpToTheLimit) {
  const std::string messages[] = {"",
                                  "a",
                                  std::string(32 * 1024, 'b'),
                                  crypto::randomBytes(5'000'001),
                                  std::string(kLongestMessage, 'c'),
                                  "d"};
  ChannelReceiver receiver = ChannelReceiver::open("name").value();
  auto sending = std::async(std::launch::async, [&] {
    ChannelSender sender("name");
    for (const std::string& message : messages) {
      EXPECT_TRUE(sender.send(message, 30s));
      if (message.size() == kLongestMessage) {
        EXPECT_FALSE(sender.send(message + 'x', 30s));
      }
    }
  });
  const Wakeup never;
  for (const std::string& message : messages) EXPECT_TRUE(receiver.receive(never) == message);
  sending.get();
}

TEST_F(ChannelTest, GivesUpOnAStuckReceiverWithoutDeliveringAPart) {
  ChannelReceiver receiver = ChannelReceiver::open("name").value();
  ChannelSender sender("name");
  const Stopwatch waited;
  // Far more than the socket holds, on purpose.
  EXPECT_FALSE(sender.send(std::string(kLongestMessage, 'x')));
  EXPECT_GE(waited.milliseconds(), 100);
  EXPECT_EQ(receiver.receive(raised), std::nullopt);

  EXPECT_TRUE(sender.send("next"));
  EXPECT_EQ(receiver.receive(raised), "next");
}

TEST_F(ChannelTest, EitherEndOutlivesTheOtherAndLeftoversAreSwept) {
  ChannelSender sender("name");
  for (const char* message : {"first", "second"}) {
    EXPECT_FALSE(sender.send("nobody listens", 1h));
    ChannelReceiver receiver = ChannelReceiver::open("name").value();
    EXPECT_FALSE(ChannelReceiver::open("name"));
    EXPECT_TRUE(ChannelSender("name").send("short-lived"));
    EXPECT_TRUE(sender.send(message));
    EXPECT_EQ(receiver.receive(raised), "short-lived");
    EXPECT_EQ(receiver.receive(raised), message);
  }
  EXPECT_FALSE(ChannelReceiver::open(""));
  EXPECT_TRUE(std::filesystem::is_empty(*privateRuntimeFolder() / "channels"));
}

TEST_F(ChannelTest, BothEndsCheckWhoIsAtTheOther) {
  const auto others = [](ProcessId peer) { return peer != currentProcessId(); };
  ChannelReceiver open = ChannelReceiver::open("open").value();
  EXPECT_FALSE(ChannelSender("open", others).send("secret"));
  EXPECT_EQ(open.receive(raised), std::nullopt);

  ChannelReceiver choosy = ChannelReceiver::open("choosy", others).value();
  ChannelSender("choosy").send("forged");
  EXPECT_EQ(choosy.receive(raised), std::nullopt);
}

}  // namespace
}  // namespace gsk::os
