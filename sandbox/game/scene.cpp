#include "sandbox/game/scene.h"

#include <cmath>
#include <random>

namespace sample {
namespace {

struct Ridge {
  double level;  // of the window's height
  double swing;
  double phase;
  SDL_Color colour;
};

constexpr SDL_Color kZenith{24, 28, 72, 255};
constexpr SDL_Color kHorizon{250, 158, 112, 255};
constexpr double kHorizonLevel = 0.68;

constexpr Ridge kRidges[] = {
    {0.58, 0.070, 0.4, {150, 92, 130, 255}},
    {0.66, 0.060, 2.3, {98, 66, 118, 255}},
    {0.76, 0.050, 4.1, {56, 46, 94, 255}},
    {0.87, 0.035, 5.6, {26, 26, 58, 255}},
};

void drawSky(Canvas& canvas, const SDL_Rect& area) {
  for (int y = 0; y < area.h; ++y) {
    const double depth = std::pow(std::min(1.0, y / (kHorizonLevel * area.h)), 1.6);
    const auto mix = [&](Uint8 from, Uint8 to) { return Uint8(std::lerp(from, to, depth)); };
    canvas.fill({0, y, area.w, 1}, {mix(kZenith.r, kHorizon.r), mix(kZenith.g, kHorizon.g),
                                    mix(kZenith.b, kHorizon.b), 255});
  }
  std::minstd_rand scatter;
  for (int star = 0; star < 90; ++star) {
    const SDL_Rect spot{int(scatter() % area.w), int(scatter() % (area.h / 3 + 1)), 2, 2};
    canvas.fill(spot, {255, 255, 255, Uint8(50 + scatter() % 140)});
  }
  const SDL_Point sun{area.w * 3 / 4, area.h * 47 / 100};
  for (int radius = 150; radius > 70; radius -= 8) canvas.disc(sun, radius, {255, 214, 160, 9});
  canvas.disc(sun, 64, {255, 232, 188, 255});
}

void drawRidge(Canvas& canvas, const SDL_Rect& area, const Ridge& ridge) {
  for (int x = 0; x < area.w; ++x) {
    const double along = x / 170.0 + ridge.phase;
    const double relief =
        std::sin(along) + 0.45 * std::sin(2.3 * along + ridge.phase) + 0.12 * std::sin(6.1 * along);
    const int top = static_cast<int>(area.h * (ridge.level + ridge.swing * relief / 1.5));
    canvas.fill({x, top, 1, area.h - top}, ridge.colour);
  }
}

}  // namespace

void drawScene(Canvas& canvas) {
  const SDL_Rect area = canvas.area();
  drawSky(canvas, area);
  for (const Ridge& ridge : kRidges) drawRidge(canvas, area, ridge);
}

}  // namespace sample
