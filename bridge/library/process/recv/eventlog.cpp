#include "bridge/library/process/recv/eventlog.h"

#include "bridge/library/process/calls/eventlog_calls.h"
#include "common/base/immortal.h"
#include "gsk/tendril.h"

namespace gsk::tendril {
namespace {

using namespace eventlog;

constexpr ServedCall kServed[] = {
    served<kInitInstance, decltype(EventLogInitInstance)>(),
    served<kSetGlobalProperties, decltype(EventLogSetGlobalProperties)>(),
    served<kUnsetGlobalProperties, decltype(EventLogUnsetGlobalProperties)>(),
    served<kEvent, decltype(EventLogEvent)>(),
    served<kEventV2, decltype(EventLogEventV2)>(),
    served<kUninitialize, decltype(EventLogUninitialize)>(),
};

}  // namespace

N7Eventlog& N7Eventlog::instance() {
  static Immortal<N7Eventlog> receiver;
  return *receiver;
}

N7Eventlog::N7Eventlog() : CallReceiver(CallLog("N7Eventlog"), kServed) {
  load("zururovazodoz", "load zururovazodoz error:{}");
}

}  // namespace gsk::tendril
