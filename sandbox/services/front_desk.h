#pragma once

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <list>

#include "sandbox/services/site.h"

namespace gsk::sandbox {

/** Stands before the site: records every request, and lets a test answer in a service's place.
 *
 *      POST /sandbox/script    {"path", "action", "status", "body", "headers", "times"}
 *      POST /sandbox/release   {"path"}
 *      POST /sandbox/requests  {"path"}
 */
class FrontDesk {
 public:
  explicit FrontDesk(Site& site) : site_(site) {}

  void serve(const Request& request, Response& response);

 private:
  bool serveControl(const Request& request, Response& response);
  /** Waits while the request is held; returns the script that then applies, if any. */
  Json takeScript(const std::string& path, std::unique_lock<std::mutex>& lock);

  Site& site_;
  std::mutex mutex_;
  std::condition_variable released_;
  /** Newest first. */
  std::list<Json> scripts_;
  std::map<std::string, int> releases_;
  std::list<Json> seen_;
};

}  // namespace gsk::sandbox
