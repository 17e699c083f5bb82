#include "launcher/login/service/signing.h"

#include <algorithm>

#include "common/base/crypto.h"
#include "common/base/text.h"
#include "common/base/url.h"
#include "launcher/core/json.h"
#include "launcher/core/util/digests.h"
#include "launcher/core/util/text.h"

namespace gsk::launcher {
namespace {

using enum Parameter::Kind;

std::string wireValue(const Parameter& parameter) {
  if (parameter.kind == Encoded) return percentEncode(parameter.value);
  std::string text;
  for (const char c : parameter.value) {
    const bool harmless = c > ' ' && c <= '~' && c != '&' && c != '#' && c != '%' && c != '=';
    text += harmless ? std::string(1, c) : percentEncode({&c, 1});
  }
  return text;
}

void sortByName(Form& form) {
  std::ranges::sort(form, {}, [](const Parameter& each) { return std::string_view(each.name); });
}

std::string signOf(Form form, Signing signing, const std::string& appKey) {
  if (signing == Signing::PercentEncoded) sortByName(form);
  std::string text;
  for (const auto& [name, value, kind] : form) {
    if (kind == Unsigned) continue;
    const bool encode = signing == Signing::PercentEncoded && kind != Encoded;
    text += encode ? percentEncode(value) : value;
  }
  text += appKey;
  return crypto::md5Hex(signing == Signing::FormEncoded ? CURLEncode::Encode(text) : text);
}

}  // namespace

void MergeByName(Form& form, const Form& more) {
  form.insert(form.end(), more.begin(), more.end());
  sortByName(form);
}

std::string SignedForm(const Form& form, Signing signing, const std::string& appKey) {
  std::string text;
  for (const Parameter& parameter : form) {
    text += std::string(parameter.name) + "=" + wireValue(parameter) + "&";
  }
  return text + "sign=" + signOf(form, signing, appKey);
}

std::string PublicKeyPem(const std::string& base64) {
  return "-----BEGIN PUBLIC KEY-----\n" + base64 + "\n-----END PUBLIC KEY-----";
}

std::optional<std::string> SignedJson(JsonParameters parameters,
                                      const std::optional<std::string>& publicKey) {
  parameters["request_id"] = MakeGuidText();
  parameters["timestamp"] = GetTimestampMsText();

  JsonValue body;
  std::vector<std::string> pairs;
  for (const auto& [name, value] : parameters) {
    body[name] = value;
    pairs.push_back(std::string(name).append("=").append(value));
  }
  if (publicKey) {
    const std::string digest = crypto::md5Hex(CURLEncode::Encode(join(pairs, "&")));
    const auto sign = RsaEncryptBase64(PublicKeyPem(*publicKey), digest);
    if (!sign) return std::nullopt;
    body["sign"] = *sign;
  }
  return WriteJson(body);
}

}  // namespace gsk::launcher
