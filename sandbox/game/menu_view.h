#pragma once

#include <deque>
#include <string>

#include "sandbox/game/canvas.h"
#include "sandbox/game/menu.h"

namespace sample {

/** The menu and the latest results, as the player sees and uses them. */
class MenuView {
 public:
  /** Takes a mouse or key event; true if the picture has changed. */
  bool handle(const SDL_Event& event);
  /** Chooses an item as if it had been clicked; false if no item has this id. */
  bool choose(const std::string& id);
  void addResult(std::string topic, std::string text);

  void draw(Canvas& canvas) const;

 private:
  struct Result {
    std::string topic;
    std::string text;
  };

  const MenuPage& page() const { return *MenuPage::all()[page_]; }
  bool pointAt(SDL_Point point, bool click);
  bool press(SDL_Keycode key);
  void drawResults(Canvas& canvas) const;

  size_t page_ = 0;
  size_t item_ = 0;
  std::deque<Result> results_;
};

}  // namespace sample
