#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace httplib {
class Server;
}

namespace gsk::glasswing {

/** By file name. A request only ever picks one of these, so it cannot name a path. */
using Fonts = std::map<std::string, std::filesystem::path>;

Fonts scanFontDirectory(const std::filesystem::path& folder);

/** Teaches the server, which is bound to `port`, the font service. */
void setupRoutes(httplib::Server& server, const Fonts& fonts, int port);

}  // namespace gsk::glasswing
