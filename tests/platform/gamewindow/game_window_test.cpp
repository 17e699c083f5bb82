#include "gsk/game_window.h"

#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gamewindow/game_link.h"
#include "sandbox/stage/plain_game.h"
#include "tests/support/staged_test.h"

#define ENTRY(name) GSK_ENTRY(stage.load("GameWindow"), name)

namespace gsk::test {
namespace {

/** The reads of the variables that name the display's authority file, by thread, as the C
 *  library is asked for them while `noting` is set. */
struct AuthorityReads {
  std::atomic<bool> noting = false;
  std::mutex mutex;
  std::vector<std::pair<std::thread::id, std::string>> reads;

  std::vector<std::string> by(std::thread::id thread) {
    const std::lock_guard lock(mutex);
    std::vector<std::string> names;
    for (const auto& [reader, name] : reads) {
      if (reader == thread) names.push_back(name);
    }
    return names;
  }
};

AuthorityReads authorityReads;

}  // namespace
}  // namespace gsk::test

/** Takes the C library's place for every library of the process, the kit's and the X authority
 *  library among them, so that the test sees who reads the live environment, and when. */
extern "C" [[gnu::visibility("default")]] char* getenv(const char* name) noexcept {
  const std::string_view wanted(name);
  auto& noted = gsk::test::authorityReads;
  if (noted.noting && (wanted == "XAUTHORITY" || wanted == "HOME")) {
    const std::lock_guard lock(noted.mutex);
    noted.reads.emplace_back(std::this_thread::get_id(), name);
  }
  for (char** entry = environ; entry && *entry; ++entry) {
    if (std::strncmp(*entry, name, wanted.size()) == 0 && (*entry)[wanted.size()] == '=') {
      return *entry + wanted.size() + 1;
    }
  }
  return nullptr;
}

namespace gsk::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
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

// The start call settles what the authority library reads; a thread of the kit that starts a watch
// later, such as the overlay's UI thread, reads nothing of the environment that the game may be
// changing meanwhile.
TEST_F(GameWindowTest, AWatchReadsNothingOfTheLiveEnvironmentAfterTheStartCall) {
  play([&] {
    PlainGame game(stage, 300, 200);
    WindowState known;
    ASSERT_TRUE(ENTRY(GameWindow_Query)(game.window(), &known));
    authorityReads.noting = true;
    ENTRY(GameWindow_KeepEnvironment)();
    // The copy is read through the system, never by getenv, which a game thread's setenv can pull
    // from under it.
    EXPECT_THAT(authorityReads.by(std::this_thread::get_id()), IsEmpty());

    ::setenv("XAUTHORITY", (stage.home() / "elsewhere").c_str(), 1);
    ::setenv("HOME", stage.temp().c_str(), 1);
    Inbox<WindowEvent> events;
    std::thread::id watcher;
    int watch = 0;
    std::thread([&] {
      watcher = std::this_thread::get_id();
      watch = ENTRY(GameWindow_Watch)(
          game.window(), [&](const WindowEvent& event, const WindowState&) { events.put(event); },
          known);
    }).join();
    // The watch connects by the copy all the same.
    game.resize(320, 240);
    WindowEvent event = events.next();
    while (event.message != WindowMessage::Size) event = events.next();
    EXPECT_EQ(event.lParam, 320 | 240 << 16);
    ENTRY(GameWindow_Unwatch)(watch);
    authorityReads.noting = false;
    EXPECT_THAT(authorityReads.by(watcher), IsEmpty());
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
