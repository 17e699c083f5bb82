#include "launcher/core/net/transfer.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <memory>
#include <utility>

#include "common/base/clock.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "common/base/url.h"

namespace gsk::launcher {
namespace {

constexpr size_t kLargestBody = 16 * 1024 * 1024;
constexpr int kPollMilliseconds = 100;

template <class Object, auto release>
using Owned = std::unique_ptr<Object, decltype([](Object* object) { release(object); })>;

// libcurl refuses an address with a blank in it, and servers one with bytes beyond ASCII.
std::string escapeUnprintable(std::string_view url) {
  std::string escaped;
  for (const char& c : url) {
    escaped += c > ' ' && c <= '~' ? std::string(1, c) : percentEncode({&c, 1});
  }
  return escaped;
}

// CURLOPT_CAINFO would replace the system's roots instead of adding to them.
CURLcode addExtraRoot(CURL*, void* context, void*) {
  const auto file = Settings::instance().caFile();
  if (file && !SSL_CTX_load_verify_file(static_cast<SSL_CTX*>(context), file->c_str())) {
    LOG_ERROR("cannot read [tls] ca_file {}", *file);
  }
  return CURLE_OK;
}

class Exchange {
 public:
  explicit Exchange(const HttpRequest& request) : request_(request) {}

  HttpResponse run() {
    if (!easy_ || !multi_) return {.error = CURLE_FAILED_INIT};
    setRoute();
    setContent();
    curl_multi_add_handle(multi_.get(), easy_.get());
    response_.error = awaitEnd();
    readHead();
    curl_multi_remove_handle(multi_.get(), easy_.get());
    return std::move(response_);
  }

 private:
  template <class Value>
  void set(CURLoption option, Value value) {
    curl_easy_setopt(easy_.get(), option, value);
  }

  void setRoute() {
    set(CURLOPT_URL, escapeUnprintable(request_.url).c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, schemeOf(request_.url) == "https" ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(request_.mostRedirects));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);  // do not wait for a name lookup that has been given up
    set(CURLOPT_SSL_CTX_FUNCTION, addExtraRoot);
  }

  void setContent() {
    for (const std::string& line : request_.headers) addHeader(line);
    addHeader("Expect:");
    if (request_.method == HttpMethod::Get) {
      addHeader("Content-Length: 0");
    } else {
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
      set(CURLOPT_POSTFIELDS, request_.body.data());
    }
    if (request_.method == HttpMethod::Put) set(CURLOPT_CUSTOMREQUEST, "PUT");
    set(CURLOPT_HTTPHEADER, headers_.get());
    set(CURLOPT_WRITEFUNCTION, onBody);
    set(CURLOPT_WRITEDATA, &response_.body);
  }

  void addHeader(const std::string& line) {
    const std::string oneLine = line.substr(0, line.find_first_of("\r\n"));
    headers_.reset(curl_slist_append(headers_.release(), oneLine.c_str()));
  }

  static size_t onBody(char* bytes, size_t, size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > kLargestBody) return 0;
    body.append(bytes, count);
    return count;
  }

  CURLcode awaitEnd() {
    const std::stop_callback wake(request_.stop, [this] { curl_multi_wakeup(multi_.get()); });
    Stopwatch silence;
    for (curl_off_t before = 0; !request_.stop.stop_requested();) {
      int count = 0;
      if (curl_multi_perform(multi_.get(), &count) != CURLM_OK) return CURLE_FAILED_INIT;
      if (const CURLMsg* end = curl_multi_info_read(multi_.get(), &count)) return end->data.result;
      if (const curl_off_t now = progress(); std::exchange(before, now) != now) silence.restart();
      if (silence.elapsed() >= request_.timeout) return CURLE_OPERATION_TIMEDOUT;
      curl_multi_poll(multi_.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
    return CURLE_ABORTED_BY_CALLBACK;
  }

  /** A number that changes whenever a stage ends or bytes move. */
  curl_off_t progress() const {
    curl_off_t sum = 0;
    for (const CURLINFO info :
         {CURLINFO_NAMELOOKUP_TIME_T, CURLINFO_CONNECT_TIME_T, CURLINFO_APPCONNECT_TIME_T,
          CURLINFO_SIZE_UPLOAD_T, CURLINFO_SIZE_DOWNLOAD_T}) {
      curl_off_t value = 0;
      curl_easy_getinfo(easy_.get(), info, &value);
      sum += value;
    }
    return sum;
  }

  void readHead() {
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    response_.status = static_cast<int>(status);
    curl_header* etag = nullptr;
    if (curl_easy_header(easy_.get(), "ETag", 0, CURLH_HEADER, -1, &etag) == CURLHE_OK) {
      response_.etag = etag->value;
    }
  }

  const HttpRequest& request_;
  HttpResponse response_;
  Owned<curl_slist, curl_slist_free_all> headers_;
  Owned<CURLM, curl_multi_cleanup> multi_{curl_multi_init()};
  Owned<CURL, curl_easy_cleanup> easy_{curl_easy_init()};
};

}  // namespace

HttpResponse Transfer(const HttpRequest& request) {
  static const CURLcode started = curl_global_init(CURL_GLOBAL_ALL);
  if (started != CURLE_OK) return {.error = started};
  if (!isWebAddress(request.url)) return {.error = CURLE_UNSUPPORTED_PROTOCOL};
  return Exchange(request).run();
}

}  // namespace gsk::launcher
