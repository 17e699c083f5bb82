#include "sandbox/services/page_remote.h"

#include <fmt/core.h>

#include "common/base/text.h"

namespace gsk::sandbox {

bool PageRemote::serve(const Request& request, Response& response) {
  constexpr std::string_view kPrefix = "/sandbox/remote/";
  if (!request.path.starts_with(kPrefix)) return false;
  const std::string verb = request.path.substr(kPrefix.size());
  const int id = static_cast<int>(parseInteger(request.get_param_value("id")).value_or(0));

  std::unique_lock lock(mutex_);
  Page& page = pages_[request.get_param_value("page")];
  std::string reply;
  if (verb == "loaded") reply = std::to_string(++page.loads);
  if (verb == "loads") reply = std::to_string(page.loads);
  if (verb == "next") reply = nextOrder(page, id, lock);
  if (verb == "answer") page.orders[id].result = request.body;
  if (verb == "result") reply = page.orders[id].result;
  if (verb == "order") {
    page.orders[++lastOrder_].text = request.body;
    reply = std::to_string(lastOrder_);
  }
  changed_.notify_all();
  response.set_header("Access-Control-Allow-Origin", "*");
  response.set_content(reply, "text/plain; charset=utf-8");
  return true;
}

// Empty when nothing came for a while; "stop" once a newer load of the page has taken over.
std::string PageRemote::nextOrder(Page& page, int load, std::unique_lock<std::mutex>& lock) {
  std::string reply;
  changed_.wait_for(lock, std::chrono::seconds(5), [&] {
    if (load != page.loads) reply = "stop";
    for (auto& [id, order] : page.orders) {
      if (!reply.empty() || !order.result.empty() || order.handedTo == load) continue;
      order.handedTo = load;
      reply = fmt::format(R"({{"id":{},"order":{}}})", id, order.text);
    }
    return !reply.empty();
  });
  return reply;
}

}  // namespace gsk::sandbox
