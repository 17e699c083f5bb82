#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "launcher/core/net/transfer.h"
#include "launcher/login/service/login_context.h"
#include "launcher/login/service/signing.h"

// An exchange with a service is a value that describes it. Calling that value carries it out.
namespace gsk::launcher {

/** Where the parameters of a form travel, and with which headers. */
enum class Envelope {
  Query,
  QueryWithDevice,
  BodyWithDevice,
};

struct FormRequest {
  HttpMethod method = HttpMethod::Post;
  const char* host = kLoginHost;
  const char* path;
  Envelope envelope;
  Signing signing = Signing::Raw;
  Form form;
};

/** A request that is ready to go. */
struct ServiceCall {
  HttpMethod method = HttpMethod::Post;
  std::string url;
  HttpHeaders headers;
  std::string body;
  /** False if part of it could not be enciphered; it then fails without being sent. */
  bool complete = true;
};

ServiceCall SignForm(const LoginContext& context, const FormRequest& request);
ServiceCall PostSignedJson(std::string url, const std::optional<std::string>& publicKey,
                           JsonParameters parameters);

/** The events that an exchange reports on its way, where they are not null. */
struct ExchangeEvents {
  const char* begin = nullptr;
  const char* beginData = "POST";
  const char* notSent = nullptr;
  const char* notSentData = "failed";
  const char* badStatus = notSent;
  /** Null for the status itself. */
  const char* badStatusData = nullptr;
  const char* rejected = nullptr;
  const char* accepted = nullptr;
};

enum class Ending { NotSent, BadStatus, Rejected, Accepted };

struct Transcript {
  Ending ending = Ending::NotSent;
  std::string url;
  int status = 0;
  std::string body;

  bool accepted() const { return ending == Ending::Accepted; }
};

/** Sends the call on this thread. Any reply with the status 200 counts as accepted. */
Transcript Send(const ServiceCall& call, const std::stop_token& stop = {});

/** Sends the call and has `parse` judge a reply with the status 200. Once `stop` is
 *  requested it returns at once and reports nothing more. */
Transcript RunExchange(const ServiceCall& call, const ExchangeEvents& events, int64_t openTime,
                       const std::function<bool(std::string_view body)>& parse,
                       const std::stop_token& stop);

template <class Reply>
struct Outcome : Transcript {
  Reply reply{};
};

template <class Reply>
struct Exchange {
  Exchange(const LoginContext& context, ServiceCall call, bool (*parse)(std::string_view, Reply&),
           const ExchangeEvents& events = {})
      : openTime(context.openTime), call(std::move(call)), parse(parse), events(events) {}

  Outcome<Reply> operator()(const std::stop_token& stop) const {
    Reply reply;
    const auto read = [&](std::string_view body) { return parse(body, reply); };
    Transcript transcript = RunExchange(call, events, openTime, read, stop);
    return {std::move(transcript), std::move(reply)};
  }

  int64_t openTime;
  ServiceCall call;
  bool (*parse)(std::string_view body, Reply& reply);
  ExchangeEvents events;
};

}  // namespace gsk::launcher
