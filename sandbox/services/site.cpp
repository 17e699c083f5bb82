#include "sandbox/services/site.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <map>

#include "common/base/text.h"
#include "platform/os/files.h"

namespace gsk::sandbox {
namespace {

std::vector<std::function<void(Site&)>>& definedServices() {
  static std::vector<std::function<void(Site&)>> services;
  return services;
}

std::string contentTypeOf(const std::filesystem::path& file) {
  static const std::map<std::string, std::string> kTypes = {
      {".css", "text/css; charset=utf-8"},
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
  };
  const auto found = kTypes.find(file.extension().string());
  return found == kTypes.end() ? "application/octet-stream" : found->second;
}

}  // namespace

void Site::get(const std::string& pattern, Handler handler) {
  routes_.push_back({"GET", std::regex(pattern), std::move(handler)});
}

void Site::post(const std::string& pattern, Handler handler) {
  routes_.push_back({"POST", std::regex(pattern), std::move(handler)});
}

void Site::put(const std::string& pattern, Handler handler) {
  routes_.push_back({"PUT", std::regex(pattern), std::move(handler)});
}

void Site::page(const std::string& pattern, const std::string& file) {
  get(pattern, [file](const Request&, Response& response) { replyPage(response, file); });
}

void Site::serve(const Request& request, Response& response) {
  const std::lock_guard lock(mutex_);
  Request matched = request;
  const std::string method = request.method == "HEAD" ? "GET" : request.method;
  for (const Route& route : routes_) {
    if (route.method == method && std::regex_match(matched.path, matched.matches, route.pattern)) {
      return route.handler(matched, response);
    }
  }
  response.status = 404;
  response.set_content("Not found", "text/plain");
}

Service::Service(std::function<void(Site&)> addRoutes) {
  definedServices().push_back(std::move(addRoutes));
}

void Service::addAllTo(Site& site) {
  for (const auto& addRoutes : definedServices()) addRoutes(site);
  site.get("/pages/(.+)", [](const Request& request, Response& response) {
    replyPage(response, request.matches[1]);
  });
}

Addresses& addresses() {
  static Addresses instance;
  return instance;
}

std::filesystem::path& pagesFolder() {
  static std::filesystem::path folder;
  return folder;
}

void replyJson(Response& response, const Json& body, int status) {
  response.status = status;
  response.set_content(compactJson(body), "application/json");
}

void replyPage(Response& response, const std::string& file) {
  const bool inside = file.find("..") == std::string::npos && !file.starts_with('/');
  auto content = inside ? os::readFile(pagesFolder() / file) : std::nullopt;
  if (!content) {
    response.status = 404;
    return response.set_content("Not found", "text/plain");
  }
  const std::string type = contentTypeOf(file);
  if (type.starts_with("text/") || type == "application/json") {
    content = replaceAll(*content, "${HTTP}", addresses().http);
    content = replaceAll(*content, "${HTTPS}", addresses().https);
    content = replaceAll(*content, "${STRANGER}", addresses().stranger);
  }
  // As a publisher's site serves them: the engine may store a page, but asks again at each load.
  response.set_header("Cache-Control", "no-cache");
  response.set_content(*content, type);
}

void announce(const std::string& line) {
  std::cerr << "[services] " + line + "\n";
}

}  // namespace gsk::sandbox
