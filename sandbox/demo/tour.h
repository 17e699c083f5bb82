#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "sandbox/stage/stage.h"

namespace gsk::sandbox {

/** Plays the sample game. A step that fails throws StepFailure. */
class Tour {
 public:
  Tour(Stage& stage, std::filesystem::path pictureFolder);

  Stage& stage() { return stage_; }
  Services& services() { return stage_.services(); }
  Player& player() { return stage_.player(); }

  /** Chooses the menu item with this id. */
  void choose(const std::string& item);

  /** Waits for the game's next result on this topic, which must hold `expected`, and returns it. */
  std::string expect(const std::string& topic, const std::string& expected = "");

  /** Drops the results that nothing has expected so far. */
  void forgetResults();

  /** Saves the screen as build/tour/NAME.png. */
  void picture(const std::string& name);

  /** Leaves the game as a player would; it must exit with 0. */
  void quitGame();
  /** Starts it again with these command-line arguments. */
  void restartGame(const std::vector<std::string>& arguments = {});

 private:
  void startGame(const std::vector<std::string>& arguments);
  void readResults();

  Stage& stage_;
  std::filesystem::path pictureFolder_;
  std::unique_ptr<Companion> game_;
  std::deque<std::string> unclaimed_;
};

/** One stretch of the tour. A file in chapters/ adds one by defining a constant of this type.
 *
 *  The chapters play one after another in one game, by ascending `order`. Each must also work
 *  alone, and leaves no window open. */
class Chapter {
 public:
  Chapter(int order, std::string name, std::function<void(Tour&)> play);

  static const std::vector<const Chapter*>& all();

  const int order;
  const std::string name;
  const std::function<void(Tour&)> play;
};

}  // namespace gsk::sandbox
