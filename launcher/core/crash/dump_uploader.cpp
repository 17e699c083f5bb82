#include "launcher/core/crash/dump_uploader.h"

#include <fmt/chrono.h>

#include "common/base/crypto.h"
#include "common/base/settings.h"
#include "common/base/text.h"
#include "common/base/url.h"
#include "launcher/core/net/transfer.h"
#include "platform/os/files.h"

namespace gsk::launcher {
namespace {

constexpr char kContentType[] = "application/octet-stream";
constexpr int kStored = 200;

// The bucket is part of the host's name, unless the host has none.
std::string bucketUrl(const std::string& endpoint, const std::string& bucket) {
  const size_t host = endpoint.find("//") + 2;
  const bool numeric = endpoint.find_first_not_of("0123456789.:", host) == endpoint.npos;
  return numeric ? endpoint + "/" + bucket : std::string(endpoint).insert(host, bucket + ".");
}

std::string errorCode(const HttpResponse& response) {
  constexpr std::string_view kOpening = "<Code>";
  const size_t opening = response.body.find(kOpening);
  if (opening == std::string::npos)
    return std::to_string(response.error ? response.error : response.status);
  const size_t code = opening + kOpening.size();
  return response.body.substr(code, response.body.find('<', code) - code);
}

}  // namespace

bool CAliOssClientImpl::PutObject(const std::filesystem::path& file, const std::string& key) const {
  std::optional<std::string> bytes = os::readFile(file);
  if (!bytes) return false;
  const std::string date =
      fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", fmt::gmtime(std::time(nullptr)));
  const std::string signature = crypto::base64Encode(crypto::hmacSha1(
      secret, fmt::format("PUT\n\n{}\n{}\n/{}/{}", kContentType, date, bucket, key)));

  const HttpResponse response = Transfer(
      {.method = HttpMethod::Put,
       .url = bucketUrl(endpoint, bucket) + "/" + replaceAll(percentEncode(key), "%2F", "/"),
       .headers = {fmt::format("Content-Type: {}", kContentType), "Date: " + date,
                   fmt::format("Authorization: OSS {}:{}", keyId, signature)},
       .body = std::move(*bytes),
       .timeout = std::chrono::seconds(10),
       .mostRedirects = 0});
  const bool stored = response.error == 0 && response.status == kStored;
  fmt::print("CAliOssClientImpl::PutObject {}\n",
             stored ? "success, ETag:" + response.etag : errorCode(response));
  return stored;
}

std::optional<CAliOssClientImpl> CreateDumpUploader() {
  const Settings& settings = Settings::instance();
  const auto bucket = settings.value("keys", "dump_store_bucket");
  const auto keyId = settings.value("keys", "dump_store_key_id");
  const auto secret = settings.value("keys", "dump_store_secret");
  if (!bucket || !keyId || !secret) return std::nullopt;
  const auto endpoint = settings.host("dump_store");
  if (!endpoint) return std::nullopt;
  return CAliOssClientImpl{*endpoint, *bucket, *keyId, *secret};
}

}  // namespace gsk::launcher
