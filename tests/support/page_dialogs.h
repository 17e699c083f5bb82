#pragma once

#include <functional>
#include <span>
#include <string>

#include "sandbox/stage/plain_game.h"
#include "sandbox/stage/player.h"
#include "sandbox/stage/services.h"

namespace gsk::test {

/** Where a page is shown: its name for page.js, its web view, and the log of the library that
 *  shows it. */
struct DialogScene {
  sandbox::Services& services;
  sandbox::Player& player;
  std::string page;
  std::string view;
  std::function<std::string()> log;
};

/** A question that a page puts to the application: a dialog of its script, a chooser that the
 *  player's click opens, or a sign-in that one of its frames needs. */
struct PageDialog {
  const char* name;
  /** What the library logs once it has answered. */
  const char* answered;
  /** The engine's own box for it, if it has one. */
  const char* box;
  void (*raise)(const DialogScene& scene);
};

/** Alert, confirm, prompt, a file chooser, a colour chooser and a sign-in. */
std::span<const PageDialog> pageDialogs();

/** Has the page raise it and waits until the library has answered it, or until the engine's own
 *  box shows, which fails the test. */
void raiseAndAwaitAnswer(const PageDialog& dialog, const DialogScene& scene);

/** A web window as the game opens it, and the ways in which it can be closed. */
struct WebWindow {
  std::string page;
  std::string view;
  /** Opens it and returns once its page has loaded. */
  std::function<void()> open;
  /** What its closing puts into the inbox. */
  std::string closed;
  std::vector<std::function<void()>> closings;
};

/** Opens the window for each kind of dialog in turn, has its page raise it and closes the window
 *  the next way, which must report once. Leaves it open at last with an alert just answered, for
 *  an ending of the caller's. */
void closeAfterEachDialog(const WebWindow& window, const DialogScene& scene,
                          sandbox::Inbox<std::string>& results);

}  // namespace gsk::test
