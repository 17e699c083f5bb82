#pragma once

#include <string>

#include "sandbox/stage/plain_game.h"

namespace gsk::sandbox {

/** Puts a PlainGame on the bridge: loads libTendril, names the stage's user data path and calls
 *  GlasswingTickEvent every frame.
 *
 *      Bridge bridge(stage, game);
 *      bridge.start();
 *      TENDRIL(bridge, BulletinSDK_OpenBulletin)("news", onResult, nullptr);
 */
class Bridge {
 public:
  Bridge(Stage& stage, PlainGame& game);

  const os::Library& library() const { return library_; }

  /** Sets the bridge up, with these members added to its configuration, and does not wait. */
  void setUp(const std::string& members = "{}");
  /** Sets it up and waits for the host. */
  void start();

  /** Waits until a host is connected and has served every call made so far. */
  void awaitHost();
  /** The running host. */
  os::ProcessId host() const;
  /** Kills it and waits until the game has noticed. */
  void killHost();
  /** Stops it in its tracks, as a debugger would, and returns it. SIGCONT lets it go on. */
  os::ProcessId suspendHost() const;

  /** Where the library logs, in the game and in the host. It rotates. */
  std::filesystem::path logFile() const;
  /** What the library has logged there since the last rotation. */
  std::string log() const;
  /** How often that holds `text`. */
  size_t logged(const std::string& text) const;

 private:
  Stage& stage_;
  PlainGame& game_;
  os::Library library_;
};

}  // namespace gsk::sandbox

/** A function of libTendril, with the type that the including file has declared for it. */
#define TENDRIL(bridge, name) GSK_ENTRY((bridge).library(), name)
