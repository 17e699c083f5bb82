#include "sandbox/services/routes/login/signed_form.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "common/base/crypto.h"
#include "common/base/url.h"
#include "sandbox/services/routes/login/directory.h"

namespace gsk::sandbox::login {

std::string plainValues(const Request& request) {
  std::string text;
  for (const auto& [name, value] : request.params) {
    if (name != "sign") text += value;
  }
  return text + kAppKey;
}

std::string encodedValues(const Request& request) {
  std::string text;
  for (const auto& [name, value] : request.params) {
    if (name != "sign") text += name == "ad_info" ? value : percentEncode(value);
  }
  return text + kAppKey;
}

SignText formEncoded(SignText signText) {
  return [signText = std::move(signText)](const Request& request) {
    std::string encoded;
    for (const unsigned char byte : signText(request)) {
      if (byte == ' ') {
        encoded += '+';
      } else if (byte > ' ' && byte <= '~') {
        encoded += static_cast<char>(byte);
      } else {
        encoded += fmt::format("%{:02X}", byte);
      }
    }
    return encoded;
  };
}

Handler signedBy(SignText signText, std::function<Json(const Form&)> answer) {
  return [signText = std::move(signText), answer = std::move(answer)](const Request& request,
                                                                      Response& response) {
    const bool genuine = request.get_param_value("sign") == crypto::md5Hex(signText(request));
    replyJson(response, genuine ? answer(Form(request)) : refusal(-3, "签名错误"));
  };
}

}  // namespace gsk::sandbox::login
