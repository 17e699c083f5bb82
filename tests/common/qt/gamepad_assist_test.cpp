#include "common/qt/gamepad/gamepad_assist.h"

#include <SDL.h>

#include <QCoreApplication>

#include "sandbox/gamepad/virtual_gamepad.h"
#include "tests/support/staged_test.h"

namespace gsk::test {
namespace {

using ::testing::ElementsAre;
using Change = std::tuple<bool, GamepadButton, GamepadFamily>;

class GamePadAssistTest : public ::testing::Test {
 protected:
  GamePadAssistTest() {
    whileWaiting([] { QCoreApplication::processEvents(); });
  }

  void watch(GamePadAssist& assist) {
    QObject::connect(&assist, &GamePadAssist::gamepadChanged,
                     [this](bool pressed, GamepadButton button, GamepadFamily family) {
                       changes.emplace_back(pressed, button, family);
                     });
    assist.handleInitController();
  }

  void awaitChanges(size_t count) {
    await("a button", [&] { return changes.size() >= count; });
  }

  int argc = 0;
  QCoreApplication application{argc, nullptr};
  std::vector<Change> changes;
};

/** Plays one reading after another and then stays at the last. */
class Recording : public GamepadSource {
 public:
  explicit Recording(std::vector<std::vector<GamepadState>> readings)
      : readings_(std::move(readings)) {}

  std::vector<GamepadState> read() override {
    return readings_[std::min(next_++, readings_.size() - 1)];
  }

 private:
  std::vector<std::vector<GamepadState>> readings_;
  size_t next_ = 0;
};

TEST_F(GamePadAssistTest, ReportsOnlyWholePressesAndKeepsThemAcrossAConnection) {
  constexpr unsigned kA = 1 << static_cast<int>(GamepadButton::A);
  constexpr unsigned kB = 1 << static_cast<int>(GamepadButton::B);
  const auto xbox = [](unsigned down) { return GamepadState{1, 0x045E, down}; };
  const auto other = [](unsigned down) { return GamepadState{2, 0x1234, down}; };
  GamePadAssist assist(nullptr, std::make_unique<Recording>(std::vector<std::vector<GamepadState>>{
                                    {xbox(kB)},  // held since before the window opened
                                    {xbox(0)},
                                    {xbox(kA)},
                                    {xbox(kA), other(0)},
                                    {xbox(0), other(kB)},
                                }));
  watch(assist);
  awaitChanges(3);

  EXPECT_THAT(changes, ElementsAre(Change{true, GamepadButton::A, GamepadFamily::Xbox},
                                   Change{false, GamepadButton::A, GamepadFamily::Xbox},
                                   Change{true, GamepadButton::B, GamepadFamily::Other}));
}

TEST_F(GamePadAssistTest, NeitherTakesFromNorAddsToAnSdlGamesEventsAndOutlivesItsQuit) {
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event event{.type = SDL_USEREVENT};
  SDL_PushEvent(&event);

  GamePadAssist assist;
  watch(assist);
  const size_t realGamepads = assist.connectedGamepads().size();
  VirtualGamepad gamepad(VirtualGamepad::kPlayStationVendor);
  await("the gamepad", [&] { return assist.connectedGamepads().size() > realGamepads; });
  gamepad.set(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  awaitChanges(1);

  std::vector<uint32_t> types;
  while (SDL_PollEvent(&event)) types.push_back(event.type);
  EXPECT_THAT(types, ElementsAre(SDL_USEREVENT));

  SDL_Quit();
  gamepad.set(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  awaitChanges(2);
  EXPECT_THAT(changes, ElementsAre(Change{true, GamepadButton::L1, GamepadFamily::PlayStation},
                                   Change{false, GamepadButton::L1, GamepadFamily::PlayStation}));
}

}  // namespace
}  // namespace gsk::test
