#pragma once

#include <chrono>
#include <stop_token>
#include <string>
#include <vector>

// The one place where the launcher calls libcurl. It speaks http and https only, always verifies
// certificates, and takes its proxy from the environment. Any thread.
namespace gsk::launcher {

enum class HttpMethod { Get, Post, Put };

/** Lines such as "Content-Type: application/json". The transfer adds the length by itself. */
using HttpHeaders = std::vector<std::string>;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;
  std::string body;
  /** How long it may take to connect, and how long the peer may stay silent after that. */
  std::chrono::milliseconds timeout{3000};
  int mostRedirects = 10;
  /** Ends the transfer at once, as a failure. */
  std::stop_token stop;
};

struct HttpResponse {
  /** libcurl's result: 0 when a whole response arrived, whatever its status. */
  int error = 0;
  int status = 0;
  std::string etag;
  std::string body;
};

/** Makes one attempt, on the calling thread. */
HttpResponse Transfer(const HttpRequest& request);

}  // namespace gsk::launcher
