#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gsk::os {

/** A copy of the process's environment, as "NAME=value" entries.
 *
 *  The live environment belongs to the game: a game thread may set or unset a variable at any
 *  moment, and nothing makes a reader wait meanwhile, so a thread that walks it then can crash the
 *  game. It is read only on a thread that the game calls from. Each start call of the kit keeps a
 *  copy there, before it starts any thread of its own; the kit's threads read that copy, and the
 *  programs the kit starts inherit it. */
class Environment {
 public:
  /** The environment as it is now. Every variable that stays put meanwhile is in it; one that
   *  another thread changes meanwhile has either value, or is missing if it is being removed.
   *  While reads keep failing it tries for a while, and gives none if none succeeded. Only on a
   *  thread that the game calls from, or in a program of the kit's own. */
  static std::optional<Environment> current();
  /** Takes the copy that this library reads and hands its children from now on. False if the
   *  environment could not be read: the copy kept before stays, and where there is none, no child
   *  starts, since a program given an empty environment has no display. */
  static bool keep();
  /** The copy kept last, or null if keep could take none. In a program that keeps none, such as
   *  the kit's own, a copy taken now. Any thread. */
  static std::shared_ptr<const Environment> kept();

  /** Where a variable is set more than once, the first entry counts, as for getenv. */
  std::optional<std::string> value(std::string_view name) const;
  /** These entries, then each of this environment whose name they do not set. */
  std::vector<std::string> overlaidWith(std::vector<std::string> entries) const;

 private:
  explicit Environment(std::vector<std::string> entries) : entries_(std::move(entries)) {}

  std::vector<std::string> entries_;
};

/** A variable of the kept environment. Any thread. */
std::optional<std::string> environmentValue(std::string_view name);

}  // namespace gsk::os
