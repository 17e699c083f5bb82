#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/base/config_files.h"
#include "common/base/json.h"
#include "platform/os/module.h"
#include "sandbox/stage/player.h"
#include "sandbox/stage/services.h"
#include "sandbox/stage/wait.h"

namespace gsk::sandbox {

struct StageOptions {
  enum class Screen {
    None,
    /** Xvfb at 1600 by 1000 with a window manager and a compositor. */
    Virtual,
    VirtualWithoutCompositor,
    /** The user's own display. */
    Real,
  };

  Screen screen = Screen::Virtual;
  int screenWidth = 1600;
  int screenHeight = 1000;
};

/** A private world for one test, tour or demo: a copy of the kit with the sandbox's stand-ins,
 *  settings and signed configuration, the services, a display, and user folders of its own.
 *
 *  It changes this process's environment, which children inherit, so there is one at a time. It
 *  starts no thread. In the end it kills whatever still runs from the kit and removes its files. */
class Stage {
 public:
  explicit Stage(const StageOptions& options = {});
  Stage(const Stage&) = delete;
  ~Stage();

  /** What the build made for the kit and the sandbox. Its programs and libraries are links to the
   *  build's: replace them (os::replaceFile), never edit them. The other files are copies. */
  std::filesystem::path kit() const { return root_ / "kit"; }
  std::filesystem::path home() const { return root_ / "home"; }
  /** The temporary folder. */
  std::filesystem::path temp() const { return root_ / "tmp"; }
  /** What a game would pass as its user data path; also in GSK_SANDBOX_USER_DATA. */
  std::filesystem::path userData() const { return home() / "game"; }
  /** Holds all of the above. */
  const std::filesystem::path& root() const { return root_; }

  Services& services() { return *services_; }
  Player& player() { return *player_; }

  /** Loads the kit's library called `name` into this process. */
  os::Library load(std::string_view name) const;
  /** Puts a file into the kit under another relative name, replacing what is there: a link for a
   *  program or library, else a copy. */
  void install(const std::filesystem::path& file, const std::filesystem::path& name);

  /** Lays a setting over sandbox/config/sandbox.ini, for binaries that have not yet read theirs. */
  void set(const std::string& section, const std::string& name, const std::string& value);
  /** The text of sandbox/config/NAME.json, which the stage signs into the kit at its start. */
  std::string configText(const ConfigFile& config) const;
  void signConfig(const ConfigFile& config, const std::string& text);

  /** The running processes whose program is this file of the kit. */
  std::vector<os::ProcessId> processes(std::string_view program) const;
  /** Every running process that was started from the stage, however far down. */
  std::vector<os::ProcessId> descendants() const;
  /** What the event-log stand-in has written to GSK_SANDBOX_EVENTS, a record per line. */
  std::vector<Json> events() const;
  /** The addresses handed to the desktop's opener, which the stage replaces unless its screen is
   *  the real one. */
  std::vector<std::string> openedLinks() const;

 private:
  std::string expand(const std::filesystem::path& templateFile) const;
  void setUp(const StageOptions& options);
  /** Ends what the stage started and removes its folders, also after a set-up that failed. */
  void tearDown();
  void copyKit();
  void enterEnvironment(const StageOptions& options);
  void writeConfiguration();

  class Display;

  std::filesystem::path root_;
  std::filesystem::path runtime_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Player> player_;
};

}  // namespace gsk::sandbox
