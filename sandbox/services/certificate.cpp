#include "sandbox/services/certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace gsk::sandbox {

Certificate::Certificate()
    : key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free),
      x509(X509_new(), X509_free) {
  constexpr long kDay = 24 * 60 * 60;
  X509* made = x509.get();
  X509_set_version(made, X509_VERSION_3);
  ASN1_INTEGER_set(X509_get_serialNumber(made), 1);
  X509_gmtime_adj(X509_getm_notBefore(made), -kDay);
  X509_gmtime_adj(X509_getm_notAfter(made), 30 * kDay);
  X509_set_pubkey(made, key.get());

  X509_NAME* name = X509_get_subject_name(made);
  const auto* commonName = reinterpret_cast<const unsigned char*>("Game Service Kit sandbox");
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0);
  X509_set_issuer_name(made, name);

  for (const auto& [kind, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                    {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, kind, value);
    X509_add_ext(made, extension, -1);
    X509_EXTENSION_free(extension);
  }
  X509_sign(made, key.get(), EVP_sha256());
}

std::string Certificate::pem() const {
  const std::shared_ptr<BIO> memory(BIO_new(BIO_s_mem()), BIO_free);
  PEM_write_bio_X509(memory.get(), x509.get());
  char* text = nullptr;
  const long size = BIO_get_mem_data(memory.get(), &text);
  return {text, static_cast<size_t>(size)};
}

}  // namespace gsk::sandbox
