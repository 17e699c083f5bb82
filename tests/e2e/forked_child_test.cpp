// A game that forks without exec, as a crash reporter or a helper does, while the kit runs in it.

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "gsk/wicket.h"
#include "platform/os/descriptor.h"
#include "platform/os/files.h"
#include "sandbox/stage/demo_game.h"
#include "sandbox/stage/plain_game.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using Json = nlohmann::json;

constexpr int kChildsCode = 7;

std::atomic<bool> greeted = false;

template <class Function>
Function* entry(const os::Library& library, const char* name) {
  auto* function = library.find<Function>(name);
  if (!function) throw StepFailure(std::string("no export ") + name);
  return function;
}

/** Starts every library of the kit in this game, as a game would, and waits until Castellan and
 *  the host have come up. Their headers name some functions alike, so they are taken by name. */
void startEveryRoad(Stage& stage, PlainGame& game) {
  const os::Library wicket = stage.load("Wicket");
  const std::string init = Json{{"gameid", kGameId}, {"hwnd", game.window()}}.dump();
  entry<int(const char*, const char*, void (*)(int, int, const char*))>(wicket, "Wicket_Start")(
      kLaunchJson, init.c_str(), [](int, int id, const char*) {
        if (id == WICKET_GREETING) greeted = true;
      });

  const os::Library tendril = stage.load("Tendril");
  entry<void(const char*)>(tendril, "PlatformSDK_SetUserDataPath")(stage.userData().c_str());
  const std::string config = Json{{"server", true}, {"gameHandle", game.window()}}.dump();
  entry<void(const char*, const char*, const char*)>(tendril, "PlatformSDK_SetupGlobalConfig")(
      nullptr, config.c_str(), nullptr);

  const os::Library glasswing = stage.load("Glasswing");
  entry<bool(const char*)>(glasswing, "GlasswingSetUserDataPath")(stage.userData().c_str());
  entry<void()>(glasswing, "GlasswingInitSync")();

  entry<int(void*)>(stage.load("N7CoreUI"), "N7CoreUISdkInitLibrary")(game.handle());

  const os::Library zksdk = stage.load("zksdk");
  entry<bool(const char*)>(zksdk, "ZkSdkSetUserDataPath")(stage.userData().c_str());
  entry<void(void*)>(zksdk, "ZkSdkInitLibrary")(game.handle());
  entry<int(const char*, void (*)(int), void (*)(bool))>(zksdk, "ZkSdkInit")("starsea", nullptr,
                                                                             nullptr);

  await("the launcher's greeting", [] { return greeted.load(); });
  await("the host", [&] {
    const char* state = entry<const char*(const char*)>(tendril, "BulletinSDK_GetRedDotState")("");
    entry<void(const char*)>(tendril, "GlasswingNativeStringFree")(state);
    return state != nullptr;
  });
}

/** Whether a thread of this process has that name. */
bool hasThread(std::string_view name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (os::readFile(task.path() / "comm").value_or("") == std::string(name) + "\n") return true;
  }
  return false;
}

std::string readAll(const os::Descriptor& input) {
  std::string text;
  std::array<char, 256> block;
  while (const ssize_t count = ::read(input.get(), block.data(), block.size())) {
    if (count < 0 && errno != EINTR) break;
    if (count > 0) text.append(block.data(), count);
  }
  return text;
}

[[noreturn]] void endChild(int output) {
  static std::FILE* const words = ::fdopen(output, "w");
  std::atexit([] { std::fputs(" and its own handler", words); });
  // Left in the stream's buffer, for exit() to write.
  std::fputs("the child's last words", words);
  std::exit(kChildsCode);
}

using ForkedChildTest = StagedTest;

TEST_F(ForkedChildTest, ChildThatCallsExitEndsWithItsCodeWithEveryRoadStarted) {
  play([&] {
    PlainGame game(stage);
    startEveryRoad(stage, game);
    // The thread that the child's exit waited for; the UI thread starts it as it comes up.
    await("Qt's D-Bus thread", [] { return hasThread("QDBusConnection"); });

    std::array<int, 2> pipe{};
    ASSERT_EQ(::pipe2(pipe.data(), O_CLOEXEC), 0);
    const os::Descriptor words(pipe[0]);
    std::fflush(nullptr);
    const pid_t id = ::fork();
    if (id == 0) endChild(pipe[1]);
    ::close(pipe[1]);

    std::optional<os::Process> child = os::Process::open(id);
    ASSERT_TRUE(child);
    const bool ended = child->wait(kPatience);
    if (!ended) child->kill();
    ASSERT_TRUE(ended) << "the forked child hangs in exit()";
    EXPECT_EQ(child->exitCode(), kChildsCode);
    EXPECT_EQ(readAll(words), "the child's last words and its own handler");
  });
}

}  // namespace
}  // namespace gsk::test
