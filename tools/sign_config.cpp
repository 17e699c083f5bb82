// Enciphers and signs one configuration file for a kit folder.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "common/base/config_files.h"
#include "common/base/json.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "platform/os/files.h"

namespace {

namespace fs = std::filesystem;
using namespace gsk;

int usage() {
  fmt::print(stderr,
             "usage: gsk_sign PRIVATE-KEY KIT-FOLDER NAME.json...\n\n"
             "Enciphers each file with the key in KIT-FOLDER/gsk.ini, signs it, and writes the\n"
             "pair where the kit looks for it. NAME is one of:\n");
  for (const ConfigFile& config : kConfigFiles) fmt::print(stderr, "  {}\n", config.name);
  return 2;
}

bool fail(std::string_view reason, const fs::path& file) {
  LOG_ERROR("{}: {}", file.string(), reason);
  return false;
}

bool sign(const fs::path& source, const fs::path& kit, const Settings& settings,
          std::string_view privateKey) {
  const auto* config = std::ranges::find(kConfigFiles, source.stem().string(), &ConfigFile::name);
  if (config == std::end(kConfigFiles)) return fail("not the name of a configuration", source);

  const auto text = os::readFile(source);
  if (!text) return fail("cannot be read", source);
  if (!parseJsonObject(*text)) return fail("not a JSON object", source);

  const SignedFilePair files = config->in(kit);
  if (!writeSignedFile(files, *text, configCipher(config->family, settings), privateKey)) {
    return fail("cannot be enciphered, signed or written", files.data);
  }
  fmt::print("{}\n{}\n", files.data.string(), files.signature.string());
  return true;
}

}  // namespace

int main(int count, char** arguments) {
  if (count < 4) return usage();
  log::toConsole("gsk_sign");

  const auto privateKey = os::readFile(arguments[1]);
  if (!privateKey) return fail("cannot be read", arguments[1]), 1;
  const fs::path kit = arguments[2];
  Settings settings;
  if (!settings.overlay(kit / "gsk.ini")) return 1;

  const auto signOne = [&](const char* source) { return sign(source, kit, settings, *privateKey); };
  return std::all_of(arguments + 3, arguments + count, signOne) ? 0 : 1;
}
