#include "bridge/library/process/server/routing.h"

#include "bridge/library/process/recv/coreui.h"
#include "bridge/library/process/recv/eventlog.h"
#include "bridge/library/process/recv/paysdk.h"
#include "bridge/library/process/recv/webview.h"
#include "bridge/library/process/send/pcoreui.h"
#include "bridge/library/process/send/ppaysdk.h"
#include "bridge/library/process/send/pwebview.h"

namespace gsk::tendril {

void routeCall(const ProcessMessage& message) {
  switch (message.module()) {
    case ProcessModule::WebView:
      return N7WebView::instance().dispatch(message);
    case ProcessModule::CoreUi:
      return N7CoreUi::instance().dispatch(message);
    case ProcessModule::EventLog:
      return N7Eventlog::instance().dispatch(message);
    case ProcessModule::Pay:
      return N7PPaySdk::instance().dispatch(message);
  }
}

void routeReply(const ProcessMessage& message) {
  switch (message.module()) {
    case ProcessModule::WebView:
      return N7PrecessWebView::instance().dispatchReply(message);
    case ProcessModule::CoreUi:
      return N7ProcessCoreUi::instance().dispatchReply(message);
    case ProcessModule::Pay:
      return N7ProcessPaySdk::instance().dispatchReply(message);
    case ProcessModule::EventLog:
      return;
  }
}

void answerPendingCalls(Abandon abandon) {
  N7PrecessWebView::instance().onProcessExit(abandon);
  N7ProcessPaySdk::instance().onProcessExit(abandon);
  N7ProcessCoreUi::instance().onProcessExit(abandon);
}

void replaySettings() {
  N7PrecessWebView::instance().InitProcessPlgin();
  N7ProcessPaySdk::instance().InitProcessPlgin();
  N7ProcessCoreUi::instance().InitProcessPlgin();
}

}  // namespace gsk::tendril
