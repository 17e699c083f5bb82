#include "gsk/game_window.h"

#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <algorithm>
#include <thread>

#include "platform/gamewindow/game_link.h"
#include "sandbox/stage/plain_game.h"
#include "tests/support/staged_test.h"

#define ENTRY(name) GSK_ENTRY(stage.load("GameWindow"), name)

namespace gsk::test {
namespace {

using ::testing::ElementsAre;
using GameWindowTest = StagedTest;
using GameThreadTest = HeadlessTest;

TEST_F(GameThreadTest, PumpRunsEachTaskOnceAndInOrder) {
  play([&] {
    const auto post = ENTRY(GameWindow_Post);
    const auto pump = ENTRY(GameWindow_Pump);
    std::vector<int> ran;
    post([&] {
      post([&] { ran.push_back(3); });
      ran.push_back(1);
    });
    post([] { throw std::runtime_error("must not reach the game"); });
    std::thread([&] { post([&] { ran.push_back(2); }); }).join();

    EXPECT_EQ(pump(), 0);
    EXPECT_THAT(ran, ElementsAre(1, 2));
    ENTRY(GameWindow_RequestQuit)();
    EXPECT_EQ(pump(), 1);
    EXPECT_EQ(pump(), 1);
    EXPECT_THAT(ran, ElementsAre(1, 2, 3));
  });
}

TEST_F(GameThreadTest, IdlePumpMakesNoSystemCall) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers make system calls of their own";
#endif
  play([&] {
    const auto pump = ENTRY(GameWindow_Pump);
    ENTRY(GameWindow_Attach)(0);
    // From here on the kernel kills the process for any call but read, write and exit.
    if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_STRICT) != 0) return;  // already under a filter
    for (int frame = 0; frame < 1000; ++frame) pump();
    ::syscall(SYS_exit, 0);
  });
}

TEST_F(GameWindowTest, WatchReportsWhatHappensToTheWindow) {
  play([&] {
    PlainGame game(stage, 400, 300);
    Inbox<WindowEvent> events;
    const auto listen = [&](const WindowEvent& event, const WindowState&) { events.put(event); };
    WindowState known;
    ASSERT_TRUE(ENTRY(GameWindow_Query)(game.window(), &known));
    const int watch = ENTRY(GameWindow_Watch)(game.window(), listen, known);
    const auto nextOf = [&](WindowMessage message) {
      WindowEvent event = events.next();
      while (event.message != message) event = events.next();
      return event;
    };

    game.resize(640, 480);
    EXPECT_EQ(nextOf(WindowMessage::Size).lParam, 640 | 480 << 16);
    game.move(50, 60);
    EXPECT_EQ(nextOf(WindowMessage::Move).lParam, game.bounds().x | game.bounds().y << 16);
    game.minimise();
    EXPECT_EQ(nextOf(WindowMessage::ShowWindow).wParam, 0);
    game.restore();
    nextOf(WindowMessage::SetFocus);
    ENTRY(GameWindow_Notify)(GAME_WINDOW_LEFT_BUTTON_UP, 0, 7);
    EXPECT_EQ(nextOf(WindowMessage::LeftButtonUp).lParam, 7);

    game.closeWindow();
    ENTRY(GameWindow_Notify)(GAME_WINDOW_LEFT_BUTTON_UP, 0, 8);
    ENTRY(GameWindow_Unwatch)(watch);
    EXPECT_EQ(std::ranges::count(events.all(), WindowMessage::Destroy, &WindowEvent::message), 1);
    EXPECT_EQ(events.all().back().message, WindowMessage::Destroy);
  });
}

TEST_F(GameWindowTest, AWindowThatIsGoneIsNoWindow) {
  play([&] {
    PlainGame game(stage, 200, 100);
    const std::uint64_t gone = game.window();
    WindowState state;
    ASSERT_TRUE(ENTRY(GameWindow_Query)(gone, &state));
    EXPECT_TRUE(state.exists);
    EXPECT_EQ(state.width, 200);
    game.closeWindow();
    ASSERT_TRUE(ENTRY(GameWindow_Query)(gone, &state));
    EXPECT_EQ(state, WindowState{});

    // A watch of it hears only what the game itself sends.
    Inbox<WindowEvent> events;
    const int watch = ENTRY(GameWindow_Watch)(
        gone, [&](const WindowEvent& event, const WindowState&) { events.put(event); }, state);
    ENTRY(GameWindow_Notify)(GAME_WINDOW_LEFT_BUTTON_UP, 0, 9);
    EXPECT_EQ(events.next().message, WindowMessage::LeftButtonUp);
    ENTRY(GameWindow_Unwatch)(watch);
  });
}

}  // namespace
}  // namespace gsk::test
