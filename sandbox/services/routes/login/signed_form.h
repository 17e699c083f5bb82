#pragma once

#include <functional>
#include <string>

#include "sandbox/services/site.h"
#include "sandbox/stage/demo_game.h"

namespace gsk::sandbox::login {

/** The parameters of a request, from its query or its body. */
class Form {
 public:
  explicit Form(const Request& request) : request_(request) {}

  std::string operator[](const char* name) const { return request_.get_param_value(name); }
  bool has(const char* name) const { return request_.has_param(name); }

 private:
  const Request& request_;
};

/** How a route makes the text whose digest is "sign" from a request. */
using SignText = std::function<std::string(const Request&)>;

/** The value of every parameter but "sign", by name, then the app key. */
std::string plainValues(const Request& request);
/** The same with each value percent-encoded, save "ad_info". */
std::string encodedValues(const Request& request);

/** The same text as a form encodes it before the digest: a space as "+", every byte outside
 *  printable ASCII as %XX. */
SignText formEncoded(SignText signText);

/** Answers code -3 unless the request is signed that way. */
Handler signedBy(SignText signText, std::function<Json(const Form&)> answer);

}  // namespace gsk::sandbox::login
