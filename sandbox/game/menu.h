#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a feature of the sample game needs from the game around it. Game thread, unless noted.
namespace sample {

struct MenuItem {
  /** What selects it on standard input, such as "bulletin.open". */
  std::string id;
  /** Up to about 24 characters. */
  std::string label;
  std::function<void()> choose;
};

/** One page of the menu. A file in features/ adds one by defining a constant of this type. */
class MenuPage {
 public:
  /** Pages are listed by ascending `order`. */
  MenuPage(int order, std::string title, std::vector<MenuItem> items);

  static const std::vector<const MenuPage*>& all();

  const int order;
  const std::string title;
  const std::vector<MenuItem> items;
};

/** Shows a result on the screen and prints it as the line "topic: text". Any thread. */
void showResult(const std::string& topic, const std::string& text);

void everyFrame(std::function<void()> step);
/** Runs when the player leaves the game, before the window goes; last registered first. */
void atQuit(std::function<void()> step);

/** The X11 id of the game's window. */
uint64_t gameWindow();
/** The folder of the game and the kit. */
std::string gameFolder();
std::string userDataPath();
/** The base address of the sandbox services. */
std::string servicesAddress();

/** A function of one of the kit's libraries, which is loaded on first use so that a road costs
 *  nothing until it is taken. A real game may simply link the libraries it needs. */
void* kitFunction(const char* library, const char* name);

}  // namespace sample

/** `KIT(Tendril, BulletinSDK_OpenBulletin)("news", onResult)` */
#define KIT(library, name) \
  reinterpret_cast<decltype(&(name))>(::sample::kitFunction(#library, #name))
