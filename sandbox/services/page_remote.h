#pragma once

#include <condition_variable>
#include <map>

#include "sandbox/services/site.h"

namespace gsk::sandbox {

/** Passes scripts from a test to the pages that include page.js, and their results back.
 *  Its routes are /sandbox/remote/VERB?page=NAME&id=N. */
class PageRemote {
 public:
  /** False if the request is not one of its own. */
  bool serve(const Request& request, Response& response);

 private:
  struct Order {
    std::string text;
    /** The load of the page that it was last handed to. An unanswered order passes to the next. */
    int handedTo = 0;
    std::string result;
  };
  struct Page {
    int loads = 0;
    std::map<int, Order> orders;
  };

  std::string nextOrder(Page& page, int load, std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Page> pages_;
  int lastOrder_ = 0;
};

}  // namespace gsk::sandbox
