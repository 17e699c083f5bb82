#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>

#include <QApplication>
#include <QWidget>

#include "platform/os/descriptor.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using ::testing::HasSubstr;

/** Leaves a socket that nothing listens at, as a process that was killed does. */
void leaveStaleSocket(const std::filesystem::path& path) {
  const os::Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{.sun_family = AF_UNIX};
  path.native().copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

using ProbeTest = StagedTest;

// Process numbers come round again within minutes on a busy machine.
TEST_F(ProbeTest, AProcessThatMeetsTheSocketOfAKilledOneWithItsNumberIsStillSeen) {
  play([&] {
    const std::string process = std::to_string(::getpid());
    leaveStaleSocket(std::filesystem::path(std::getenv("GSK_SANDBOX_PROBES")) / process);
    EXPECT_THAT(player.describeWidgets(),
                HasSubstr("process " + process + " runs but refuses its probe"));

    int argc = 0;
    QApplication application(argc, nullptr);
    QWidget widget;
    widget.setObjectName("probed");
    widget.show();
    std::optional<Widget> found;
    std::string failure;
    // The probe answers on this thread, so the player asks from another.
    const std::jthread asker([&] {
      try {
        found = player.await("probed");
      } catch (const StepFailure& error) {
        failure = error.what();
      }
      QMetaObject::invokeMethod(
          &application, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    application.exec();
    ASSERT_TRUE(found.has_value()) << failure;
    EXPECT_EQ(found->process, ::getpid());
  });
}

}  // namespace
}  // namespace gsk::test
