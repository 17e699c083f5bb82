#pragma once

#include <string>
#include <vector>

#include "common/base/url.h"
#include "tests/windows/requests/request_test.h"

namespace gsk::test {

inline constexpr char kCacheFolder[] = "player-cache";
inline constexpr char kGeneratePath[] = "/api/kst/qrcode/login/generate";

/** How a request's "sign" is made from what it sends, written apart from the launcher's code. */
enum class SignRule {
  /** The values in the order sent, then the app key. */
  Values,
  /** The same, form-encoded before the digest. */
  FormEncodedValues,
  /** The values by name, each percent-encoded save "ad_info", then the app key. */
  EncodedValuesByName,
};

/** Logs in through the launcher's windows and checks what went over the wire. */
class LoginTest : public RequestTest {
 protected:
  void openLogin(bool automatically = false, const Json& changes = Json::object()) {
    Json members{{"gameid", kGameId},  {"appkey", kAppKey},        {"zoneid", "7"},
                 {"merchantID", "42"}, {"cacheDir", kCacheFolder}, {"autoLogin", automatically}};
    members.update(changes);
    launcher->request(WICKET_OPEN_LOGIN, members);
  }

  void openQrLogin() {
    launcher->request(WICKET_OPEN_QR_LOGIN, {{"gameid", kGameId},
                                             {"appkey", kAppKey},
                                             {"zoneid", "7"},
                                             {"merchantid", "42"},
                                             {"cacheDir", kCacheFolder}});
  }

  /** Has the account confirm a new code in the QR window, whose login leaves its key for the next
   *  QR login. The result is the caller's to take. */
  void confirmQrLogin(const std::string& account) {
    const size_t codes = services.requests(kGeneratePath).size();
    openQrLogin();
    services.awaitRequests(kGeneratePath, codes + 1);
    services.post("/sandbox/login/qr/scan");
    player.await("scanned_text");
    services.post("/sandbox/login/qr/confirm?account=" + account);
  }

  Json nextLogin(int id = WICKET_LOGIN_RESULT) { return launcher->next(id).json(); }

  void typeAccount(const std::string& account, const std::string& password = "demo1234") {
    player.type("editAccount", account);
    player.type("editPwd", password);
  }

  /** Accepts the agreements if the window asks, once the login button was clicked. */
  void consent() {
    player.await("CMessageBox");
    player.click("CMessageBox > btn_1");
    player.awaitGone("CMessageBox");
  }

  void solveCaptcha() {
    player.await("MyCef");
    services.clickInPage("captcha", "#solve");
    player.awaitGone("MyCef");
  }

  /** The parameters as sent: the query of a request without a body, else the body. */
  static std::string wireForm(const SeenRequest& request) {
    if (!request.body.empty()) return request.body;
    const size_t query = request.target.find('?');
    return query == std::string::npos ? "" : request.target.substr(query + 1);
  }

  static std::string expectedSign(const SeenRequest& request, SignRule rule,
                                  const std::string& appKey = kAppKey) {
    static constexpr char kSigner[] = R"(
import hashlib, sys, urllib.parse
rule, key = sys.argv[1], sys.argv[2]
pairs = [p.split('=', 1) for p in sys.stdin.read().split('&')]
pairs = [(n, urllib.parse.unquote(v)) for n, v in pairs if n != 'sign']
if rule == 'by-name':
    pairs.sort(key=lambda p: p[0].encode())
    text = ''.join(v if n == 'ad_info' else urllib.parse.quote(v, safe='') for n, v in pairs)
else:
    text = ''.join(v for n, v in pairs)
data = (text + key).encode()
if rule == 'form':
    data = b''.join(b'+' if c == 32 else bytes([c]) if 33 <= c <= 126 else b'%%%02X' % c
                    for c in data)
print(hashlib.md5(data).hexdigest(), end='')
)";
    const char* name = rule == SignRule::Values              ? "values"
                       : rule == SignRule::FormEncodedValues ? "form"
                                                             : "by-name";
    return runProgram({"python3", "-c", kSigner, name, appKey}, wireForm(request)).output;
  }

  static void expectSigned(const SeenRequest& request, SignRule rule) {
    EXPECT_EQ(request.parameters.at("sign"), expectedSign(request, rule)) << request.target;
  }

  /** What the sandbox deciphers with the private half of one of its key pairs. */
  static std::string decipher(const std::string& pair, const std::string& base64) {
    const std::string key = (buildFolder() / "keys" / (pair + ".pem")).string();
    return runProgram({"sh", "-c",
                       "base64 -d | openssl pkeyutl -decrypt -pkeyopt rsa_padding_mode:pkcs1 "
                       "-inkey " +
                           key},
                      base64 + "\n")
        .output;
  }

  /** Waits until the launcher has gone, so that every event it made has arrived. */
  void expectNoneOfInTelemetry(const std::vector<std::string>& secrets) {
    launcher->quit();
    for (const SeenRequest& record : services.requests(kCollectorPath)) {
      for (const std::string& secret : secrets) {
        if (secret.empty()) continue;
        EXPECT_EQ(record.body.find(secret), std::string::npos) << secret << " in " << record.body;
      }
    }
  }

  /** The access keys that the login service handed out, in order. */
  std::vector<std::string> issuedKeys() {
    std::vector<std::string> keys;
    for (const SeenRequest& each : services.requests("/api/kst/.*")) {
      const Json reply = parseJson(each.reply).value_or(Json());
      const Json& account = reply.contains("data") ? reply["data"] : reply;
      if (account.is_object() && account.contains("access_key")) {
        keys.push_back(account["access_key"].get<std::string>());
      }
    }
    return keys;
  }
};

}  // namespace gsk::test
