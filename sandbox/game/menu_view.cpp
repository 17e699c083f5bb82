#include "sandbox/game/menu_view.h"

#include <algorithm>
#include <utility>

namespace sample {
namespace {

constexpr SDL_Color kPanel{12, 14, 34, 190};
constexpr SDL_Color kHighlight{255, 255, 255, 38};
constexpr SDL_Color kAccent{255, 196, 128, 255};
constexpr SDL_Color kText{238, 240, 250, 255};
constexpr SDL_Color kMuted{170, 176, 208, 255};

constexpr int kMargin = 24;
constexpr int kPadding = 14;
constexpr int kMenuTop = 100;
constexpr int kRowHeight = 32;
constexpr int kPageWidth = 190;
constexpr int kItemWidth = 250;
constexpr int kResultHeight = 24;
constexpr size_t kMostResults = 6;
constexpr size_t kLongestResult = 400;

SDL_Rect pageRow(size_t index) {
  return {kMargin, kMenuTop + static_cast<int>(index) * kRowHeight, kPageWidth, kRowHeight};
}

SDL_Rect itemRow(size_t index) {
  return {kMargin + kPageWidth + 4, pageRow(index).y, kItemWidth, kRowHeight};
}

void drawRow(Canvas& canvas, const SDL_Rect& row, const std::string& label, bool selected) {
  canvas.fill(row, kPanel);
  if (selected) {
    canvas.fill(row, kHighlight);
    canvas.fill({row.x, row.y, 3, row.h}, kAccent);
  }
  canvas.text({row.x + kPadding, row.y, row.w - kPadding, row.h}, label, 15,
              selected ? kAccent : kText);
}

size_t stepped(size_t index, int step, size_t count) {
  return (index + count + step) % count;
}

}  // namespace

bool MenuView::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return pointAt({event.motion.x, event.motion.y}, false);
    case SDL_MOUSEBUTTONDOWN:
      return event.button.button == SDL_BUTTON_LEFT &&
             pointAt({event.button.x, event.button.y}, true);
    case SDL_KEYDOWN:
      return press(event.key.keysym.sym);
    default:
      return false;
  }
}

bool MenuView::pointAt(SDL_Point point, bool click) {
  const auto hits = [&](const SDL_Rect& row) { return SDL_PointInRect(&point, &row); };
  for (size_t index = 0; click && index < MenuPage::all().size(); ++index) {
    if (!hits(pageRow(index))) continue;
    page_ = index;
    item_ = 0;
    return true;
  }
  for (size_t index = 0; index < page().items.size(); ++index) {
    if (!hits(itemRow(index))) continue;
    if (click) page().items[index].choose();
    return std::exchange(item_, index) != index;
  }
  return false;
}

bool MenuView::press(SDL_Keycode key) {
  if (key == SDLK_RETURN) {
    page().items[item_].choose();
  } else if (key == SDLK_UP || key == SDLK_DOWN) {
    item_ = stepped(item_, key == SDLK_UP ? -1 : 1, page().items.size());
  } else if (key == SDLK_LEFT || key == SDLK_RIGHT) {
    page_ = stepped(page_, key == SDLK_LEFT ? -1 : 1, MenuPage::all().size());
    item_ = 0;
  } else {
    return false;
  }
  return true;
}

bool MenuView::choose(const std::string& id) {
  for (size_t index = 0; index < MenuPage::all().size(); ++index) {
    const auto& items = MenuPage::all()[index]->items;
    const auto found = std::ranges::find(items, id, &MenuItem::id);
    if (found == items.end()) continue;
    page_ = index;
    item_ = found - items.begin();
    found->choose();
    return true;
  }
  return false;
}

void MenuView::addResult(std::string topic, std::string text) {
  text.resize(std::min(text.size(), kLongestResult));
  results_.push_back({std::move(topic), std::move(text)});
  if (results_.size() > kMostResults) results_.pop_front();
}

void MenuView::draw(Canvas& canvas) const {
  canvas.text({kMargin, 18, 600, 44}, "Lantern Hills", 32, kText);
  canvas.text({kMargin, 62, 600, 24}, "A sample game for the Game Service Kit", 14, kMuted);
  for (size_t index = 0; index < MenuPage::all().size(); ++index) {
    drawRow(canvas, pageRow(index), MenuPage::all()[index]->title, index == page_);
  }
  for (size_t index = 0; index < page().items.size(); ++index) {
    drawRow(canvas, itemRow(index), page().items[index].label, index == item_);
  }
  drawResults(canvas);
}

void MenuView::drawResults(Canvas& canvas) const {
  constexpr int kTopicWidth = 190;
  const SDL_Rect area = canvas.area();
  const int height = kMostResults * kResultHeight + kPadding;
  const SDL_Rect panel{kMargin, area.h - kMargin - height, area.w - 2 * kMargin, height};
  canvas.fill(panel, kPanel);

  SDL_Rect line{panel.x + kPadding, panel.y + kPadding / 2, panel.w - kPadding, kResultHeight};
  if (results_.empty()) canvas.text(line, "What the kit reports appears here.", 14, kMuted);
  for (const Result& result : results_) {
    canvas.text({line.x, line.y, kTopicWidth, line.h}, result.topic, 14, kAccent);
    canvas.text({line.x + kTopicWidth, line.y, line.w - kTopicWidth, line.h}, result.text, 14,
                kText);
    line.y += kResultHeight;
  }
}

}  // namespace sample
