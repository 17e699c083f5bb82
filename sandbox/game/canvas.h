#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>

namespace sample {

/** Draws into the game's window, in software so that it runs on any display. */
class Canvas {
 public:
  explicit Canvas(SDL_Window* window);
  Canvas(const Canvas&) = delete;
  ~Canvas();

  SDL_Rect area() const;

  void fill(const SDL_Rect& rect, SDL_Color colour);
  void disc(SDL_Point centre, int radius, SDL_Color colour);
  /** One line, centred vertically in the box and cut short with an ellipsis if it is too wide. */
  void text(const SDL_Rect& box, std::string text, int size, SDL_Color colour);
  void present();

 private:
  TTF_Font* font(int size);

  SDL_Renderer* renderer_;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace sample
