#include "sandbox/stage/services.h"

#include <fmt/core.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "common/base/crypto.h"
#include "common/base/url.h"
#include "sandbox/stage/wait.h"

namespace gsk::sandbox {
namespace {

httplib::Client clientOf(const std::string& address) {
  httplib::Client client(address);
  client.set_tcp_nodelay(true);
  client.set_url_encode(false);
  client.set_read_timeout(kPatience);
  return client;
}

std::string bodyOf(const httplib::Result& result, const std::string& target) {
  if (!result) throw StepFailure(fmt::format("{}: {}", target, to_string(result.error())));
  if (result->status != 200) {
    throw StepFailure(fmt::format("{}: status {} {}", target, result->status, result->body));
  }
  return result->body;
}

std::string decoded(const Json& base64) {
  auto bytes = crypto::base64Decode(base64.get<std::string>());
  if (!bytes) throw StepFailure("the services recorded a body that is not base64");
  return std::move(*bytes);
}

std::string remote(const std::string& verb, const std::string& page, const std::string& id = "0") {
  return fmt::format("/sandbox/remote/{}?page={}&id={}", verb, percentEncode(page), id);
}

Json runOrder(Services& services, const std::string& page, const std::string& script,
              bool leavesPage) {
  const Json order{{"script", script}, {"leavesPage", leavesPage}};
  const std::string id = services.post(remote("order", page), compactJson(order));
  std::string text;
  await(fmt::format("the page {} to run {}", page, script),
        [&] { return !(text = services.get(remote("result", page, id))).empty(); });
  const Json result = Json::parse(text);
  if (const auto error = textMember(result, "error")) {
    throw StepFailure(fmt::format("in the page {}, {} threw {}", page, script, *error));
  }
  return member(result, "value");
}

}  // namespace

Services::Services(const std::filesystem::path& caFile, const os::Descriptor* console)
    : program_({.program = buildFolder() / "bin/gsk_services",
                .arguments = {sourceFolder() / "sandbox/pages", caFile},
                .errors = console}) {
  const Json addresses = Json::parse(program_.awaitLine());
  http_ = addresses["http"];
  https_ = addresses["https"];
  stranger_ = addresses["stranger"];
}

std::string Services::unreachable() {
  // Below the range that servers are given ports from, and not on a browser's list of barred ports.
  return "http://127.0.0.1:2";
}

void Services::script(const std::string& path, const Scripted& behaviour) {
  constexpr const char* kActions[] = {"reply", "hold", "drop"};
  post("/sandbox/script", compactJson({{"path", path},
                                       {"action", kActions[static_cast<int>(behaviour.action)]},
                                       {"status", behaviour.status},
                                       {"body", crypto::base64Encode(behaviour.body)},
                                       {"contentType", behaviour.contentType},
                                       {"headers", behaviour.headers},
                                       {"times", behaviour.times}}));
}

void Services::release(const std::string& path) {
  post("/sandbox/release", compactJson({{"path", path}}));
}

std::vector<SeenRequest> Services::requests(const std::string& path) {
  std::vector<SeenRequest> seen;
  for (const Json& record : Json::parse(post("/sandbox/requests", compactJson({{"path", path}})))) {
    seen.push_back({.method = record["method"],
                    .path = record["path"],
                    .target = record["target"],
                    .headers = record["headers"],
                    .parameters = record["parameters"],
                    .body = decoded(record["body"]),
                    .status = record["status"],
                    .reply = decoded(record["reply"])});
  }
  return seen;
}

std::vector<SeenRequest> Services::awaitRequests(const std::string& path, size_t count) {
  std::vector<SeenRequest> answered;
  await(fmt::format("{} request(s) for {}", count, path), [&] {
    answered = requests(path);
    std::erase_if(answered, [](const SeenRequest& request) { return request.status == 0; });
    return answered.size() >= count;
  });
  return answered;
}

std::string Services::get(const std::string& target) {
  return bodyOf(clientOf(http_).Get(target), target);
}

std::string Services::post(const std::string& target, const std::string& body) {
  return bodyOf(clientOf(http_).Post(target, body, "application/json"), target);
}

int Services::pageLoads(const std::string& page) {
  return std::stoi(get(remote("loads", page)));
}

void Services::awaitPage(const std::string& page, int loads) {
  await(fmt::format("load {} of the page {}", loads, page),
        [&] { return pageLoads(page) >= loads; });
}

Json Services::evaluate(const std::string& page, const std::string& script) {
  return runOrder(*this, page, script, false);
}

void Services::runInPage(const std::string& page, const std::string& script) {
  runOrder(*this, page, script, true);
}

void Services::clickInPage(const std::string& page, const std::string& selector) {
  const std::string element = fmt::format("document.querySelector({})", compactJson(selector));
  await(fmt::format("{} in the page {}", selector, page),
        [&] { return evaluate(page, element + "?.matches(':not(:disabled)')") == true; });
  runInPage(page, element + ".click()");
}

}  // namespace gsk::sandbox
