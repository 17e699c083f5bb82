#pragma once

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "common/base/json.h"

namespace gsk::sandbox {

using Request = httplib::Request;
using Response = httplib::Response;
using Handler = std::function<void(const Request&, Response&)>;

/** The routes of all sandbox services. Handlers run one at a time, so a service's state needs no
 *  lock; a handler must not wait. Every file in sandbox/pages/ is also served under /pages/. */
class Site {
 public:
  // A pattern is a regular expression for the whole path; its groups are in Request::matches.
  void get(const std::string& pattern, Handler handler);
  void post(const std::string& pattern, Handler handler);
  void put(const std::string& pattern, Handler handler);

  /** Serves a file of sandbox/pages/ at a path that the kit fixes. */
  void page(const std::string& pattern, const std::string& file);

  /** Runs the first route that matches, or answers 404. */
  void serve(const Request& request, Response& response);

 private:
  struct Route {
    std::string method;
    std::regex pattern;
    Handler handler;
  };

  std::mutex mutex_;
  std::vector<Route> routes_;
};

/** Adds a service to the sandbox, from a file of its own:
 *
 *      const Service kCollector([](Site& site) { site.post("/collect", ...); });
 *
 *  Routes with which a test or the menu steers a service go under /sandbox/. */
class Service {
 public:
  explicit Service(std::function<void(Site&)> addRoutes);

  static void addAllTo(Site& site);
};

/** Where the sandbox listens. All three serve the same routes. */
struct Addresses {
  std::string http;
  std::string https;
  /** Another origin, for pages that the kit should treat as strangers. */
  std::string stranger;
};
Addresses& addresses();

/** Where the files of sandbox/pages/ are. */
std::filesystem::path& pagesFolder();

void replyJson(Response& response, const Json& body, int status = 200);

/** Answers with a file of sandbox/pages/. In text files ${HTTP}, ${HTTPS} and ${STRANGER} stand for
 *  the addresses. */
void replyPage(Response& response, const std::string& file);

/** Shows a line to the person running the demo, such as a one-time code. */
void announce(const std::string& line);

}  // namespace gsk::sandbox
