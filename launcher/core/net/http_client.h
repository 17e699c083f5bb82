#pragma once

#include <string>
#include <string_view>

#include "launcher/core/net/transfer.h"

namespace gsk::launcher {

/** The address of `target` ("/path?query") at a service of [hosts]. Empty when no host is set,
 *  which a client treats as a network failure. */
std::string ServiceUrl(std::string_view service, std::string_view target);

/** One exchange with a service, made on the thread that needs the answer. */
class CWinHttpClient {
 public:
  CWinHttpClient(std::string url, HttpHeaders headers)
      : request_{.url = std::move(url), .headers = std::move(headers)} {}

  void SetPostData(std::string body) { request_.body = std::move(body); }
  /** In place of three seconds. */
  void SetTimeout(std::chrono::milliseconds timeout) { request_.timeout = timeout; }
  /** Lets another thread end SendRequest at once. */
  void SetStopToken(std::stop_token stop) { request_.stop = std::move(stop); }

  /** Makes up to three attempts. True when a response arrived, whatever its status. */
  bool SendRequest(HttpMethod method);

  int GetStatusCode() const { return response_.status; }
  const std::string& GetBody() const { return response_.body; }
  /** 0, one of the two codes below, or libcurl's. */
  int GetLastError() const { return response_.error; }

  static constexpr int kEmptyUrl = 3;
  static constexpr int kTruncatedPage = 13;

 private:
  HttpRequest request_;
  HttpResponse response_;
};

}  // namespace gsk::launcher
