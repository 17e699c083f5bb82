// Sets the stage and opens the sample game on it, for a person or for the tour.

#include <fmt/core.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "sandbox/demo/tour.h"

namespace {

using namespace gsk;
using namespace gsk::sandbox;

int openGame() {
  Stage stage({.screen = StageOptions::Screen::Real});
  fmt::print("The sandbox services are at {}\nLogs and data are in {} until the game ends.\n",
             stage.services().http(), stage.root().string());
  auto game = os::Process::spawn({.program = stage.kit() / "SampleGame"});
  if (!game) throw StepFailure("cannot start the sample game");
  // Ctrl-C reaches the game too; stay to clear the stage after it.
  std::signal(SIGINT, SIG_IGN);
  game->wait();
  return game->exitCode().value_or(1);
}

std::vector<const Chapter*> chaptersNamed(const std::vector<std::string>& names) {
  std::vector<const Chapter*> chosen;
  for (const std::string& name : names) {
    const auto found = std::ranges::find(Chapter::all(), name, &Chapter::name);
    if (found == Chapter::all().end()) {
      std::string known;
      for (const Chapter* chapter : Chapter::all()) known += " " + chapter->name;
      throw StepFailure(fmt::format("no chapter is called {}; there are:{}", name, known));
    }
    chosen.push_back(*found);
  }
  return names.empty() ? Chapter::all() : chosen;
}

int playTour(const std::vector<std::string>& names) {
  const auto chapters = chaptersNamed(names);
  const std::filesystem::path pictures = buildFolder() / "tour";
  if (names.empty()) std::filesystem::remove_all(pictures);

  Stage stage;
  Tour tour(stage, pictures);
  try {
    for (const Chapter* chapter : chapters) {
      fmt::print("{}\n", chapter->name);
      tour.forgetResults();
      chapter->play(tour);
    }
    tour.quitGame();
  } catch (const std::exception&) {
    tour.picture("failure");
    throw;
  }
  fmt::print("The tour is complete. Its pictures are in {}\n", pictures.string());
  return 0;
}

}  // namespace

int main(int count, char** arguments) try {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (count > 1 && std::string_view(arguments[1]) != "--tour") {
    fmt::print(stderr, "usage: gsk_demo [--tour [CHAPTER...]]\n");
    return 2;
  }
  if (count > 1) return playTour({arguments + 2, arguments + count});
  const char* display = std::getenv("DISPLAY");
  return display && *display ? openGame() : playTour({});
} catch (const std::exception& error) {
  fmt::print(stderr, "Failed: {}\n", error.what());
  return 1;
}
