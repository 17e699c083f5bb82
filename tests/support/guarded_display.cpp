#include "tests/support/guarded_display.h"

#include <fstream>

namespace gsk::test {

void writeAuthority(const std::filesystem::path& file, const std::vector<AuthorityEntry>& entries) {
  std::string text;
  const auto number = [&](size_t value) {
    text += static_cast<char>(value >> 8);
    text += static_cast<char>(value & 0xff);
  };
  const auto field = [&](const std::string& value) {
    number(value.size());
    text += value;
  };
  for (const AuthorityEntry& entry : entries) {
    number(entry.family);
    field(entry.address);
    field(entry.number);
    field(entry.kind);
    field(entry.data);
  }
  std::ofstream(file, std::ios::binary) << text;
}

GuardedDisplay::GuardedDisplay(const std::filesystem::path& authority)
    : server_({.program = "Xvfb",
               .arguments = {"-displayfd", "1", "-noreset", "-listen", "tcp", "-auth",
                             authority.string()}}),
      number_(server_.awaitLine()) {}

}  // namespace gsk::test
