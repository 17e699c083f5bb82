#include "webview/core/fonts/font_routes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "common/base/json.h"
#include "common/base/log.h"
#include "common/base/text.h"

namespace gsk::glasswing {
namespace {

namespace fs = std::filesystem;
using httplib::Request;
using httplib::Response;

constexpr std::string_view kFontExtensions[] = {".ttf", ".otf", ".woff", ".woff2"};

constexpr std::pair<const char*, const char*> kCorsHeaders[] = {
    {"Access-Control-Allow-Origin", "*"},
    {"Access-Control-Allow-Methods", "GET, HEAD, OPTIONS"},
    {"Access-Control-Allow-Headers", "Authorization, Content-Type, Range, X-Requested-With"},
    {"Access-Control-Allow-Credentials", "true"},
    {"Access-Control-Max-Age", "86400"},
    {"Access-Control-Expose-Headers", "Content-Length, Content-Range"},
};

struct OpenFont {
  OpenFont(std::string fileName, fs::path path)
      : name(std::move(fileName)),
        file(std::move(path)),
        stream(file, std::ios::binary | std::ios::ate),
        size(stream ? static_cast<size_t>(stream.tellg()) : 0) {}

  std::string mimeType() const { return "font/" + name.substr(name.rfind('.') + 1); }

  std::string name;
  fs::path file;
  std::ifstream stream;
  size_t size;
};

struct ByteRange {
  size_t first;
  size_t count;
};

std::string sizeText(size_t bytes) {
  constexpr const char* kUnits[] = {"B", "KB", "MB", "GB"};
  auto value = static_cast<double>(bytes);
  size_t unit = 0;
  for (; value >= 1024 && unit + 1 < std::size(kUnits); ++unit) value /= 1024;
  return fmt::format("{:.2f} {}", value, kUnits[unit]);
}

/** The first range of the header, if it lies inside the file. */
std::optional<ByteRange> requestedRange(std::string_view header, size_t size) {
  constexpr std::string_view kPrefix = "bytes=";
  const size_t dash = header.find('-');
  if (!header.starts_with(kPrefix) || dash == header.npos) return std::nullopt;
  const std::string_view tail = header.substr(dash + 1);
  const std::string_view digits(tail.begin(), std::ranges::find_if_not(tail, isAsciiDigit));

  const auto end = static_cast<int64_t>(size);
  const auto first = parseInteger(header.substr(kPrefix.size(), dash - kPrefix.size()));
  const auto last = digits.empty() ? end - 1 : parseInteger(digits);
  if (!first || !last || *first > *last || *last >= end) return std::nullopt;
  return ByteRange{static_cast<size_t>(*first), static_cast<size_t>(*last - *first + 1)};
}

void replyJson(Response& response, const Json& body) {
  response.set_content(compactJson(body), "application/json");
}

void refuseAsText(Response& response, const std::string& reason) {
  response.set_content(reason, "text/plain");
}

void refuseAsJson(Response& response, const std::string& reason) {
  replyJson(response, {{"error", reason}, {"success", false}});
}

/** The font that the last part of the path names; otherwise the request is refused. */
std::optional<OpenFont> openRequestedFont(const Fonts& fonts, const Request& request,
                                          Response& response, decltype(refuseAsText) refuse) {
  const std::string name = request.path.substr(request.path.rfind('/') + 1);
  const auto found = fonts.find(name);
  if (found != fonts.end()) {
    if (OpenFont font(name, found->second); font.stream) return font;
  }
  response.status = name.empty() ? 400 : 404;
  if (name.empty()) {
    refuse(response, "Invalid font filename");
  } else {
    refuse(response, found == fonts.end() ? "Font file not found: " + name : "Font file not found");
  }
  return std::nullopt;
}

void downloadFont(const Fonts& fonts, const Request& request, Response& response) {
  auto font = openRequestedFont(fonts, request, response, refuseAsText);
  if (!font) return;
  const auto range = requestedRange(request.get_header_value("Range"), font->size);
  const auto [first, count] = range.value_or(ByteRange{0, font->size});

  std::string bytes(count, '\0');
  font->stream.seekg(static_cast<std::streamoff>(first));
  if (!font->stream.read(bytes.data(), static_cast<std::streamsize>(count))) {
    response.status = 500;
    return;
  }
  response.status = range ? 206 : 200;
  response.body = std::move(bytes);
  response.set_header("Content-Type", font->mimeType());
  response.set_header("Content-Disposition", fmt::format(R"(inline; filename="{}")", font->name));
  response.set_header("Cache-Control", "public, max-age=3600");
  response.set_header("Accept-Ranges", "bytes");
  if (range) {
    response.set_header("Content-Range",
                        fmt::format("bytes {}-{}/{}", first, first + count - 1, font->size));
  }
}

Json summaryOf(const OpenFont& font) {
  return {{"download_url", "/font/" + font.name},
          {"name", font.name},
          {"size", font.size},
          {"size_formatted", sizeText(font.size)}};
}

void listFonts(const Fonts& fonts, const Request&, Response& response) {
  Json list = Json::array();
  for (const auto& [name, file] : fonts) {
    const OpenFont font(name, file);
    if (!font.stream) continue;
    list.push_back(summaryOf(font));
    list.back()["info_url"] = "/api/font/" + name;
  }
  replyJson(response, {{"font", list}, {"success", true}});
}

void describeFont(const Fonts& fonts, const Request& request, Response& response) {
  const auto font = openRequestedFont(fonts, request, response, refuseAsJson);
  if (!font) return;
  Json details = summaryOf(*font);
  details["filename"] = font->name;
  details["full_path"] = font->file.string();
  details["mime_type"] = font->mimeType();
  details["name"] = font->name.substr(0, font->name.rfind('.'));
  replyJson(response, {{"font", details}, {"success", true}});
}

Json serverInfo(size_t fontCount, int port) {
  return {{"endpoints",
           {{"font_download", "/font/{filename}"},
            {"font_info", "/api/font/{filename}"},
            {"font_list", "/api/font"},
            {"health_check", "/health"},
            {"server_info", "/api/server/info"}}},
          {"server",
           {{"base_url", fmt::format("http://localhost:{}", port)},
            {"cors_enabled", true},
            {"font_count", fontCount},
            {"host", "localhost"},
            {"port", port},
            {"running", true}}},
          {"success", true}};
}

httplib::Server::HandlerResponse beforeRouting(const Request& request, Response& response) {
  // Left in place, these would make the library cut a range out of every reply, errors included.
  const_cast<Request&>(request).ranges.clear();
  if (request.method != "OPTIONS") return httplib::Server::HandlerResponse::Unhandled;
  response.status = 200;
  return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

Fonts scanFontDirectory(const fs::path& folder) {
  Fonts fonts;
  try {
    if (!fs::exists(folder)) {
      LOG_ERROR("font directory is not exist");
      return fonts;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const fs::path& file = entry.path();
      if (entry.is_regular_file() &&
          std::ranges::count(kFontExtensions, file.extension().string())) {
        fonts[file.filename().string()] = file;
      }
    }
  } catch (const fs::filesystem_error& error) {
    LOG_ERROR("Iterator font directory failed: {}", error.what());
  }
  return fonts;
}

void setupRoutes(httplib::Server& server, const Fonts& fonts, int port) {
  server.set_pre_routing_handler(beforeRouting);
  server.set_post_routing_handler([](const Request&, Response& response) {
    for (const auto& [name, value] : kCorsHeaders) response.set_header(name, value);
  });
  server.Get("/font/.*", std::bind_front(downloadFont, fonts));
  server.Get("/health", [](const Request&, Response& response) {
    response.set_content(R"({"status": "ok", "service": "font-file-server"})", "application/json");
  });
  server.Get("/api/font", std::bind_front(listFonts, fonts));
  server.Get("/api/font/.*", std::bind_front(describeFont, fonts));
  server.Get("/api/server/info",
             [info = serverInfo(fonts.size(), port)](const Request&, Response& response) {
               replyJson(response, info);
             });
}

}  // namespace gsk::glasswing
