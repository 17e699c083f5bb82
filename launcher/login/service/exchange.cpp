#include "launcher/login/service/exchange.h"

#include "launcher/core/net/http_client.h"
#include "launcher/core/telemetry/event_reporter.h"

namespace gsk::launcher {
namespace {

constexpr int kStatusOk = 200;

}  // namespace

ServiceCall SignForm(const LoginContext& context, const FormRequest& request) {
  const std::string form = SignedForm(request.form, request.signing, context.appKey);
  const DeviceHeaders device = CEventReporter::GetInstance().device();
  if (request.envelope == Envelope::BodyWithDevice) {
    return {request.method, ServiceUrl(request.host, request.path), BuildSdkFormHeaders(device),
            form};
  }
  return {
      request.method, ServiceUrl(request.host, request.path + ("?" + form)),
      request.envelope == Envelope::Query ? BuildFormHeaders() : BuildDeviceFormHeaders(device)};
}

ServiceCall PostSignedJson(std::string url, const std::optional<std::string>& publicKey,
                           JsonParameters parameters) {
  const auto body = SignedJson(std::move(parameters), publicKey);
  return {.url = std::move(url),
          .headers = BuildContentHeaders("application/json"),
          .body = body.value_or(""),
          .complete = body.has_value()};
}

Transcript Send(const ServiceCall& call, const std::stop_token& stop) {
  CWinHttpClient client(call.url, call.headers);
  client.SetPostData(call.body);
  client.SetStopToken(stop);
  if (!call.complete || !client.SendRequest(call.method)) return {Ending::NotSent, call.url};
  const int status = client.GetStatusCode();
  return {status == kStatusOk ? Ending::Accepted : Ending::BadStatus, call.url, status,
          client.GetBody()};
}

Transcript RunExchange(const ServiceCall& call, const ExchangeEvents& events, int64_t openTime,
                       const std::function<bool(std::string_view body)>& parse,
                       const std::stop_token& stop) {
  const auto report = [&](const char* event, const std::string& data) {
    if (event && !stop.stop_requested()) ReportLoginEvent(openTime, event, call.url, data);
  };
  report(events.begin, events.beginData);

  Transcript sent = Send(call, stop);
  if (sent.accepted() && !parse(sent.body)) sent.ending = Ending::Rejected;
  switch (sent.ending) {
    case Ending::NotSent:
      report(events.notSent, events.notSentData);
      break;
    case Ending::BadStatus:
      report(events.badStatus,
             events.badStatusData ? events.badStatusData : std::to_string(sent.status));
      break;
    case Ending::Rejected:
      report(events.rejected, sent.body);
      break;
    case Ending::Accepted:
      report(events.accepted, sent.body);
      break;
  }
  return sent;
}

}  // namespace gsk::launcher
