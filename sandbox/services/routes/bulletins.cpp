// The bulletin version service, and the notification service that announces its changes.
//
//   GET  /sandbox/bulletins?type=1         the same list with its texts, for the page
//   POST /sandbox/bulletins/publish        {"type":1,"push":true} puts another one online
//   GET  /sandbox/notifications            the subscriptions
//   POST /sandbox/notifications/push       {"topic":"Bulletin_1","message":"..."}

#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

#include <map>

#include "common/base/text.h"
#include "platform/os/descriptor.h"
#include "sandbox/services/site.h"

namespace gsk::sandbox {
namespace {

Json bulletin(const std::string& cid, const std::string& title, const std::string& text,
              bool needRedDot = true) {
  return {{"cid", cid},         {"version", 1},   {"needRedDot", needRedDot},
          {"needPopup", false}, {"title", title}, {"text", text}};
}

/** By type number, newest first. */
std::map<int, Json> boards = {
    {1,
     {bulletin("season-3", "Season 3: The Glass Peaks",
               "The northern pass has thawed. Beyond it lie four new valleys, a rival guild and "
               "the observatory that has been blinking at you since the prologue."),
      bulletin("patch-2-4", "Patch 2.4 notes",
               "Gliders turn faster, lanterns last all night, and goats no longer accept quests "
               "on your behalf."),
      bulletin("fair-play", "Fair play reminder",
               "Nobody from our team will ever ask for your password or a one-time code.", false)}},
    {2, Json::array({bulletin("lantern-night", "Lantern night",
                              "Light ten lanterns this weekend to earn the Firefly cloak.")})},
};
Json subscriptions = Json::array();

void replyWithBoard(const Request& request, Response& response, bool withTexts) {
  const auto board = boards.find(parseInteger(request.get_param_value("type")).value_or(0));
  if (board == boards.end()) return replyJson(response, {{"code", 404}});
  auto [type, list] = *board;
  for (Json& entry : list) {
    if (withTexts) break;
    entry.erase("title");
    entry.erase("text");
  }
  const Json data = {{"key", "sample_" + std::to_string(type)},
                     {"type", type},
                     {"popupVersion", 0},
                     {"onlineList", list}};
  replyJson(response, {{"code", 0}, {"data", data}});
}

void push(const std::string& topic, const std::string& message) {
  const os::Descriptor socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  for (const Json& subscription : subscriptions) {
    if (subscription.at("topic") != topic) continue;
    const sockaddr_in address{.sin_family = AF_INET,
                              .sin_port = htons(subscription.at("port").get<uint16_t>()),
                              .sin_addr = {htonl(INADDR_LOOPBACK)}};
    ::sendto(socket.get(), message.data(), message.size(), 0,
             reinterpret_cast<const sockaddr*>(&address), sizeof address);
  }
}

void publish(const Request& request, Response& response) {
  const Json order = Json::parse(request.body);
  const int type = order.value("type", 1);
  Json& board = boards.at(type);
  const std::string number = std::to_string(board.size() + 1);
  board.insert(board.begin(),
               bulletin("dispatch-" + std::to_string(type) + "-" + number, "Dispatch no. " + number,
                        "A caravan has been sighted on the east road, carrying rare dyes."));
  const std::string topic = "Bulletin_" + std::to_string(type);
  if (order.value("push", true)) push(topic, compactJson({{"type", topic}}));
  replyJson(response, board.front());
}

const Service kBulletins([](Site& site) {
  site.get("/bulletin/v2/info", [](const Request& request, Response& response) {
    if (request.get_param_value("code") != "sample") return replyJson(response, {{"code", 403}});
    replyWithBoard(request, response, false);
  });
  site.get("/sandbox/bulletins", [](const Request& request, Response& response) {
    replyWithBoard(request, response, true);
  });
  site.post("/sandbox/bulletins/publish", publish);

  site.get("/sandbox/notifications",
           [](const Request&, Response& response) { replyJson(response, subscriptions); });
  site.post("/sandbox/notifications/subscribe", [](const Request& request, Response& response) {
    subscriptions.push_back(Json::parse(request.body));
    replyJson(response, Json::object());
  });
  site.post("/sandbox/notifications/push", [](const Request& request, Response& response) {
    const Json order = Json::parse(request.body);
    push(order.at("topic"), order.at("message"));
    replyJson(response, Json::object());
  });
});

}  // namespace
}  // namespace gsk::sandbox
