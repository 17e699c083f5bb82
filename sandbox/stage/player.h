#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/process.h"

namespace gsk::sandbox {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Rect&) const = default;
};

struct Colour {
  int red = 0;
  int green = 0;
  int blue = 0;

  bool operator==(const Colour&) const = default;
};

/** A visible Qt widget of some process on the stage. */
struct Widget {
  os::ProcessId process = 0;
  /** The X11 id of the window it is in. */
  uint64_t window = 0;
  /** In screen pixels. */
  Rect bounds;
  /** Its text, or its title if it has no such property. */
  std::string text;
  bool enabled = false;
  bool checked = false;
  bool focused = false;
};

/** Sees the screen and uses the real mouse and keyboard, as a person would.
 *
 *  A selector finds visible widgets in every Qt process. It is a list of steps separated by " > ",
 *  each anywhere below the one before: an object name (`btn_login`), a class (`.QLineEdit`) or a
 *  part of the text (`"Agree"`). Of several matches the topmost counts. */
class Player {
 public:
  explicit Player(std::filesystem::path probeFolder) : probeFolder_(std::move(probeFolder)) {}

  /** Bottom to top. */
  std::vector<Widget> findAll(const std::string& selector);
  std::optional<Widget> find(const std::string& selector);
  Widget await(const std::string& selector);
  /** Waits until every Qt process answers and none has a match. */
  void awaitGone(const std::string& selector);
  /** Any Qt property of the widget, as text. */
  std::string property(const std::string& selector, const std::string& name);
  /** Every visible widget as an indented list, for finding out why a selector fails. */
  std::string describeWidgets();

  /** Waits until the widget is enabled and stands still, then clicks its middle. */
  void click(const std::string& selector);
  void hover(const std::string& selector);
  void clickAt(int x, int y);
  void drag(int fromX, int fromY, int toX, int toY);
  /** Clicks the field and replaces its text. */
  void type(const std::string& selector, const std::string& text);
  /** A key by its X11 name: "Return", "Escape", "shift+Tab". */
  void press(const std::string& key);
  /** Closes the widget's window through the window manager. */
  void closeWindow(const std::string& selector);

  Colour colourAt(int x, int y);
  /** Saves the screen as PNG once it has stopped changing, or after a moment if it never does. */
  void screenshot(const std::filesystem::path& file);

 private:
  Widget awaitSteady(const std::string& selector);

  std::filesystem::path probeFolder_;
};

}  // namespace gsk::sandbox
