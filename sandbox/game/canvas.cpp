#include "sandbox/game/canvas.h"

#include <cmath>

namespace sample {
namespace {

constexpr long kSimplifiedChineseFace = 2;

void shortenToFit(std::string& text, TTF_Font* font, int width) {
  int fitting = 0;
  TTF_MeasureUTF8(font, text.c_str(), width - TTF_FontHeight(font), nullptr, &fitting);
  for (size_t at = 0; at < text.size(); ++at) {
    const bool startsCharacter = (text[at] & 0xc0) != 0x80;
    if (startsCharacter && fitting-- == 0) {
      text.replace(at, std::string::npos, "…");
      return;
    }
  }
}

}  // namespace

Canvas::Canvas(SDL_Window* window)
    : renderer_(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
  TTF_Init();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Canvas::~Canvas() {
  for (const auto& [size, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(renderer_);
}

SDL_Rect Canvas::area() const {
  SDL_Rect rect{};
  SDL_GetRendererOutputSize(renderer_, &rect.w, &rect.h);
  return rect;
}

void Canvas::fill(const SDL_Rect& rect, SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRect(renderer_, &rect);
}

void Canvas::disc(SDL_Point centre, int radius, SDL_Color colour) {
  for (int row = 1 - radius; row < radius; ++row) {
    const int half = static_cast<int>(std::lround(std::sqrt(radius * radius - row * row)));
    fill({centre.x - half, centre.y + row, 2 * half, 1}, colour);
  }
}

void Canvas::text(const SDL_Rect& box, std::string text, int size, SDL_Color colour) {
  TTF_Font* face = font(size);
  if (!face) return;
  shortenToFit(text, face, box.w);
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(face, text.c_str(), colour);
  if (!drawn) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, drawn);
  const SDL_Rect place{box.x, box.y + (box.h - drawn->h) / 2, drawn->w, drawn->h};
  SDL_RenderCopy(renderer_, texture, nullptr, &place);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(drawn);
}

void Canvas::present() {
  SDL_RenderPresent(renderer_);
}

TTF_Font* Canvas::font(int size) {
  TTF_Font*& face = fonts_[size];
  if (!face) face = TTF_OpenFontIndex(GSK_GAME_FONT, size, kSimplifiedChineseFace);
  return face;
}

}  // namespace sample
