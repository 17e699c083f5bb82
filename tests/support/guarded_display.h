#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sandbox/stage/programs.h"

namespace gsk::test {

/** An entry of an X authority file. */
struct AuthorityEntry {
  /** The families of X.h: 256 this machine by its name, 65535 any. */
  uint16_t family = 0xffff;
  std::string address;
  /** The display's number; empty for any. */
  std::string number;
  std::string kind = "MIT-MAGIC-COOKIE-1";
  std::string data;
};

/** The entries in the file's own layout. */
void writeAuthority(const std::filesystem::path& file, const std::vector<AuthorityEntry>& entries);

/** A display that takes only the cookie of its authority file, over TCP too. It does not reset as
 *  each connection leaves, which would refuse the next. */
class GuardedDisplay {
 public:
  explicit GuardedDisplay(const std::filesystem::path& authority);

  /** "N" */
  const std::string& number() const { return number_; }

 private:
  sandbox::Companion server_;
  std::string number_;
};

}  // namespace gsk::test
