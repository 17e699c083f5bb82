// Login by QR code. The page at /sandbox/login/phone plays the phone that scans it.

#include <nlohmann/json.hpp>

#include <map>

#include "sandbox/services/routes/login/directory.h"
#include "sandbox/services/routes/login/signed_form.h"

namespace gsk::sandbox::login {
namespace {

constexpr int kWaiting = 122022;
constexpr int kExpired = 122023;
constexpr int kScanned = 122024;

/** The answer to a poll, by ticket. */
std::map<std::string, Json> tickets;
std::string newestTicket;
bool oneCodeForAllApps = false;

Json app(const char* name, const std::string& folder, int type) {
  return {{"app_name", name},
          {"app_icon_url", addresses().http + "/pages/login/" + folder + "/icon.svg"},
          {"app_type", type}};
}

Json generate(const Form&) {
  newestTicket = newSecret("qr");
  tickets[newestTicket] = refusal(kWaiting, "waiting");
  const std::string phone = addresses().http + "/sandbox/login/phone";
  announce("To scan the QR code, open " + phone);
  return {{"code", 0},
          {"ticket", newestTicket},
          {"redirect_url", phone},
          {"game_base_id", 5000000001},
          {"polymer_qrcode_switch", oneCodeForAllApps},
          {"support_app_list", {app("星海手游", "game_app", 2), app("tavelo", "tavelo_app", 1)}}};
}

Json poll(const Form& form) {
  const auto found = tickets.find(form["ticket"]);
  return found == tickets.end() ? refusal(kExpired, "expired") : found->second;
}

/** The login window adds the device to its poll; the window that is only a QR code does not. */
std::string pollSignText(const Request& request) {
  return request.has_param("mac_id") ? plainValues(request) : encodedValues(request);
}

Json confirmation(const std::string& login) {
  const Account* account = accountByLogin(login);
  Json reply = account ? admit(*account) : refusal(-626, "no such user");
  reply["confirm_peer_sdk_type"] = "3";
  return reply;
}

/** Acts on the given ticket, or else on the newest. */
void actAsPhone(const Request& request, Response& response) {
  const Form form(request);
  const auto ticket = tickets.find(form["ticket"].empty() ? newestTicket : form["ticket"]);
  if (ticket == tickets.end()) return replyJson(response, refusal(kExpired, "expired"), 404);

  const std::string action = request.matches[1];
  if (action == "scan") ticket->second = refusal(kScanned, "scanned");
  if (action == "confirm") ticket->second = confirmation(form["account"]);
  if (action == "expire") tickets.erase(ticket);
  replyJson(response, {{"code", 0}});
}

const Service kQrLogin([](Site& site) {
  site.post("/api/kst/qrcode/login/generate", signedBy(encodedValues, generate));
  site.post("/api/kst/qrcode/login/status/poll", signedBy(pollSignText, poll));

  site.page("/sandbox/login/phone", "login/phone.html");
  site.post("/sandbox/login/qr/(scan|confirm|expire)", actAsPhone);
  site.post("/sandbox/login/qr/combine", [](const Request&, Response& response) {
    oneCodeForAllApps = true;
    replyJson(response, {{"code", 0}});
  });
});

}  // namespace
}  // namespace gsk::sandbox::login
