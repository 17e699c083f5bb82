#include "sandbox/services/front_desk.h"

#include "common/base/crypto.h"
#include "common/base/text.h"

namespace gsk::sandbox {
namespace {

Json describe(const Request& request) {
  Json headers = Json::object();
  for (const auto& [name, value] : request.headers) {
    Json& known = headers[toLower(name)];
    known = known.is_null() ? value : known.get<std::string>() + ", " + value;
  }
  Json parameters = Json::object();
  for (const auto& [name, value] : request.params) parameters[name] = value;
  return {{"method", request.method},
          {"path", request.path},
          {"target", request.target},
          {"headers", headers},
          {"parameters", parameters},
          {"body", crypto::base64Encode(request.body)},
          {"status", 0},
          {"reply", ""}};
}

void replyAsScripted(const Json& script, Response& response) {
  response.status = script["status"];
  for (const auto& [name, value] : script["headers"].items()) response.set_header(name, value);
  const auto body = crypto::base64Decode(script["body"].get<std::string>());
  if (!body) throw std::invalid_argument("a scripted reply whose body is not base64");
  response.set_content(*body, script["contentType"].get<std::string>());
}

void drop(Response& response) {
  response.set_content_provider(1024, "text/plain", [](size_t, size_t, auto&) { return false; });
}

}  // namespace

void FrontDesk::serve(const Request& request, Response& response) {
  if (request.path.starts_with("/sandbox/")) {
    if (!serveControl(request, response)) site_.serve(request, response);
    return;
  }

  std::unique_lock lock(mutex_);
  Json& record = seen_.emplace_back(describe(request));
  const Json script = takeScript(request.path, lock);
  lock.unlock();

  if (script.is_null()) {
    site_.serve(request, response);
  } else if (script["action"] == "drop") {
    return drop(response);
  } else {
    replyAsScripted(script, response);
  }
  lock.lock();
  record["status"] = response.status < 0 ? 200 : response.status;
  record["reply"] = crypto::base64Encode(response.body);
}

Json FrontDesk::takeScript(const std::string& path, std::unique_lock<std::mutex>& lock) {
  const auto found = std::ranges::find_if(scripts_, [&](const Json& script) {
    return std::regex_match(path, std::regex(script["path"].get<std::string>()));
  });
  if (found == scripts_.end()) return nullptr;

  Json script = *found;
  const int times = script["times"];
  if (times > 1) (*found)["times"] = times - 1;
  if (times == 1) scripts_.erase(found);
  if (script["action"] != "hold") return script;

  const int& releases = releases_[script["path"]];
  released_.wait(lock, [&, before = releases] { return releases != before; });
  return nullptr;
}

bool FrontDesk::serveControl(const Request& request, Response& response) {
  const Json order = parseJsonObject(request.body).value_or(Json());
  const std::string path = textMember(order, "path").value_or(".*");
  const std::lock_guard lock(mutex_);
  if (request.path == "/sandbox/script") {
    scripts_.push_front(order);
  } else if (request.path == "/sandbox/release") {
    scripts_.remove_if([&](const Json& script) { return script["path"] == path; });
    ++releases_[path];
    released_.notify_all();
  } else if (request.path == "/sandbox/requests") {
    const std::regex pattern(path);
    Json matching = Json::array();
    for (const Json& record : seen_) {
      if (std::regex_match(record["path"].get<std::string>(), pattern)) matching.push_back(record);
    }
    replyJson(response, matching);
  } else {
    return false;
  }
  return true;
}

}  // namespace gsk::sandbox
