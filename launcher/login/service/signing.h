#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// How requests prove that they come from the game: with the digest of their values and its app key.
namespace gsk::launcher {

struct Parameter {
  enum class Kind {
    /** Travels as it is, except for what would end it or start another parameter. */
    Plain,
    /** Travels percent-encoded, and enters the digest raw whatever the signing. */
    Encoded,
    /** Like Plain, but left out of the digest. */
    Unsigned,
  };

  const char* name;
  std::string value;
  Kind kind = Kind::Plain;
};

/** In the order in which the parameters are sent and signed. */
using Form = std::vector<Parameter>;

/** Adds parameters to a form that is in the order of its names, keeping that order. */
void MergeByName(Form& form, const Form& more);

/** What happens to the values and the app key before they are digested. */
enum class Signing {
  Raw,
  /** All of it passes through CURLEncode::Encode. */
  FormEncoded,
  /** The values go by name, whatever their order in the form, and are percent-encoded; the app key
   *  is not. */
  PercentEncoded,
};

/** The text of a query or a form body, with "sign" last. */
std::string SignedForm(const Form& form, Signing signing, const std::string& appKey);

/** The PEM text of a public key that is given as the Base64 between its marker lines. */
std::string PublicKeyPem(const std::string& base64);

using JsonParameters = std::map<std::string, std::string>;

/** A JSON body of the parameters, a request id and the time. With a public key, "sign" is their
 *  enciphered digest; none if that key is unusable. */
std::optional<std::string> SignedJson(JsonParameters parameters,
                                      const std::optional<std::string>& publicKey);

}  // namespace gsk::launcher
