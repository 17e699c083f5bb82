#include "sandbox/demo/tour.h"

#include <fmt/core.h>

#include <algorithm>

namespace gsk::sandbox {
namespace {

std::vector<const Chapter*>& chapters() {
  static std::vector<const Chapter*> defined;
  return defined;
}

}  // namespace

Tour::Tour(Stage& stage, std::filesystem::path pictureFolder)
    : stage_(stage), pictureFolder_(std::move(pictureFolder)) {
  startGame({});
}

void Tour::startGame(const std::vector<std::string>& arguments) {
  unclaimed_.clear();
  game_ = std::make_unique<Companion>(
      os::Command{.program = stage_.kit() / "SampleGame", .arguments = arguments});
  expect("game", "started");
}

void Tour::choose(const std::string& item) {
  fmt::print("  > {}\n", item);
  game_->writeLine(item);
}

void Tour::readResults() {
  while (auto line = game_->pollLine()) {
    fmt::print("    {:.160}\n", *line);
    if (line->starts_with("menu: no item")) throw StepFailure(*line);
    unclaimed_.push_back(std::move(*line));
  }
}

std::string Tour::expect(const std::string& topic, const std::string& expected) {
  const std::string prefix = topic + ": ";
  auto found = unclaimed_.end();
  await("a result on " + topic, [&] {
    const bool ended = !game_->process().running();
    readResults();
    found = std::ranges::find_if(unclaimed_, [&](auto& line) { return line.starts_with(prefix); });
    if (found == unclaimed_.end() && ended) throw StepFailure("the game has ended");
    return found != unclaimed_.end();
  });
  std::string text = found->substr(prefix.size());
  unclaimed_.erase(found);
  if (text.find(expected) == std::string::npos) {
    throw StepFailure(fmt::format("expected {} on {}, but got {}", expected, topic, text));
  }
  return text;
}

void Tour::forgetResults() {
  readResults();
  unclaimed_.clear();
}

void Tour::picture(const std::string& name) {
  player().screenshot(pictureFolder_ / (name + ".png"));
}

void Tour::quitGame() {
  game_->writeLine("game.quit");
  if (!game_->process().wait(kPatience)) throw StepFailure("the game does not exit");
  if (const int code = game_->process().exitCode().value_or(-1); code != 0) {
    throw StepFailure(fmt::format("the game exited with {}", code));
  }
}

void Tour::restartGame(const std::vector<std::string>& arguments) {
  quitGame();
  startGame(arguments);
}

Chapter::Chapter(int order, std::string name, std::function<void(Tour&)> play)
    : order(order), name(std::move(name)), play(std::move(play)) {
  chapters().insert(std::ranges::upper_bound(chapters(), order, {}, &Chapter::order), this);
}

const std::vector<const Chapter*>& Chapter::all() {
  return chapters();
}

}  // namespace gsk::sandbox
