#include "launcher/core/net/http_client.h"

#include "common/base/settings.h"
#include "common/base/text.h"

namespace gsk::launcher {
namespace {

constexpr int kAttempts = 3;

bool isTruncatedPage(std::string_view body) {
  const std::string text = toLower(body);
  return text.find("<html>") != text.npos && text.find("</html>") == text.npos;
}

}  // namespace

std::string ServiceUrl(std::string_view service, std::string_view target) {
  auto host = Settings::instance().host(service);
  return host ? host->append(target) : "";
}

bool CWinHttpClient::SendRequest(HttpMethod method) {
  if (request_.url.empty()) {
    response_ = {.error = kEmptyUrl};
    return false;
  }
  request_.method = method;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    response_ = Transfer(request_);
    if (response_.error == 0 && method == HttpMethod::Get && isTruncatedPage(response_.body)) {
      response_.error = kTruncatedPage;
    }
    if (response_.error == 0) return true;
  }
  return false;
}

}  // namespace gsk::launcher
