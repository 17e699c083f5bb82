#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>

namespace gsk::sandbox {

/** A fresh self-signed certificate for 127.0.0.1 and localhost. */
struct Certificate {
  Certificate();

  std::string pem() const;

  std::shared_ptr<EVP_PKEY> key;
  std::shared_ptr<X509> x509;
};

}  // namespace gsk::sandbox
