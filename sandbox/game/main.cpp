// A small game that uses the kit as a real one would. This file shows what every game needs: it
// lends its window and thread through gsk/game_window.h. The files in features/ show the rest.
// A line on standard input chooses the menu item with that id.

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

#include "gsk/game_window.h"
#include "sandbox/game/menu_view.h"
#include "sandbox/game/scene.h"

namespace sample {
namespace {

constexpr Uint32 kFrameMilliseconds = 16;

struct Game {
  uint64_t window = 0;
  MenuView menu;
  std::deque<std::function<void()>> frameSteps;
  std::vector<std::function<void()>> quitSteps;
  std::string typed;
  bool running = true;
  bool pictureChanged = true;

  std::mutex resultsMutex;
  std::vector<std::pair<std::string, std::string>> newResults;
};

Game& game() {
  static Game& instance = *new Game;  // a callback may still arrive while the process exits
  return instance;
}

const MenuPage kGamePage(1000, "Game", {{"game.quit", "Quit", [] { game().running = false; }}});

uint64_t nativeId(SDL_Window* window) {
  SDL_SysWMinfo info{};
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) ? info.info.x11.window : 0;
}

void notifyButtonUp(const SDL_MouseButtonEvent& button) {
  const int64_t position = static_cast<uint16_t>(button.x) | int64_t{button.y & 0xffff} << 16;
  if (button.button == SDL_BUTTON_LEFT) GameWindow_Notify(GAME_WINDOW_LEFT_BUTTON_UP, 0, position);
  if (button.button == SDL_BUTTON_RIGHT)
    GameWindow_Notify(GAME_WINDOW_RIGHT_BUTTON_UP, 0, position);
}

void handleEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) game().running = false;
    if (event.type == SDL_MOUSEBUTTONUP) notifyButtonUp(event.button);
    game().pictureChanged |= game().menu.handle(event) || event.type == SDL_WINDOWEVENT;
  }
}

void handleTypedLines() {
  std::string& typed = game().typed;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) > 0) {
    char block[256];
    typed.append(block, std::max<ssize_t>(::read(STDIN_FILENO, block, sizeof block), 0));
  }
  for (size_t end; (end = typed.find('\n')) != std::string::npos; typed.erase(0, end + 1)) {
    const std::string id = typed.substr(0, end);
    if (!game().menu.choose(id)) showResult("menu", "no item " + id);
    game().pictureChanged = true;
  }
}

void takeResults() {
  const std::lock_guard lock(game().resultsMutex);
  for (auto& [topic, text] : std::exchange(game().newResults, {})) {
    game().menu.addResult(std::move(topic), std::move(text));
    game().pictureChanged = true;
  }
}

void playFrame(Canvas& canvas) {
  handleEvents();
  handleTypedLines();
  // By index: a step may add another.
  for (size_t index = 0; index < game().frameSteps.size(); ++index) game().frameSteps[index]();
  if (GameWindow_Pump()) {
    showResult("game", "the kit asked to quit");
    game().running = false;
  }

  takeResults();
  if (!std::exchange(game().pictureChanged, false)) return;
  drawScene(canvas);
  game().menu.draw(canvas);
  canvas.present();
}

void play(SDL_Window* window) {
  Canvas canvas(window);
  game().window = nativeId(window);
  GameWindow_Attach(game().window);
  showResult("game", "started");

  while (game().running) {
    playFrame(canvas);
    SDL_Delay(kFrameMilliseconds);
  }

  std::ranges::reverse(game().quitSteps);
  for (const auto& step : std::exchange(game().quitSteps, {})) step();
  GameWindow_Detach();
}

}  // namespace

void showResult(const std::string& topic, const std::string& text) {
  std::string line = text;
  std::ranges::replace_if(
      line, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  const std::lock_guard lock(game().resultsMutex);
  std::printf("%s: %s\n", topic.c_str(), line.c_str());
  std::fflush(stdout);
  game().newResults.emplace_back(topic, std::move(line));
}

void everyFrame(std::function<void()> step) {
  game().frameSteps.push_back(std::move(step));
}

void atQuit(std::function<void()> step) {
  game().quitSteps.push_back(std::move(step));
}

uint64_t gameWindow() {
  return game().window;
}

}  // namespace sample

int main(int, char**) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The kit's windows are translucent only while the desktop's compositor runs.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_Window* window =
      SDL_Init(SDL_INIT_VIDEO) != 0
          ? nullptr
          : SDL_CreateWindow("Lantern Hills", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                             800, SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 800, 600);
  sample::play(window);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
