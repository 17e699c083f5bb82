#include "launcher/app/requests/request_window.h"

#include "common/base/log.h"
#include "launcher/core/records.h"
#include "launcher/core/telemetry/event_reporter.h"

namespace gsk::launcher {

RequestWindow::RequestWindow(CMainDlg& main, const RequestWindowKind& kind)
    : main_(main), kind_(kind), guard_(instanceName(kind.guardPrefix)) {
  if (isDuplicate()) refuseDuplicate();
}

std::string RequestWindow::instanceName(const char* prefix) const {
  return fmt::format("{}_P_{}_{}", prefix, main_.info().gameId, main_.info().timeStamp);
}

void RequestWindow::refuseDuplicate() const {
  // First, as an answer would be: what follows may fail.
  if (kind_.endsRequestWhenOpen) main_.noteBroughtForward();
  const std::string windowClass = instanceName(kind_.classPrefix);
  skin::activateWindow(skin::findWindow(windowClass));

  const RequestWindowKind::Duplicate& duplicate = kind_.duplicate;
  if (duplicate.logKey) {
    CEventReporter::GetInstance().ReportSdkLog(duplicate.logKey, duplicate.logValue);
  }
  log::write(log::Level::Info, {"MainDlg", __LINE__, duplicate.function}, "{} WndClass:{}已退出",
             duplicate.text, windowClass);
}

bool RequestWindow::run(skin::Dialog& dialog, skin::WindowId owner, const std::string& notice) {
  if (main_.closing()) return false;
  bool closedByGame = false;
  // Goes with this run, and with it the connection that tells the close.
  const QObject thisRun;
  if (kind_.closesWithAll) {
    QObject::connect(&main_, &CMainDlg::closeAllRequested, &dialog, &skin::Dialog::finish);
    QObject::connect(&main_, &CMainDlg::closeAllRequested, &thisRun, [&] { closedByGame = true; });
  }
  if (main_.info().showMouse) {
    const auto& [node, id, details] = kind_.notice;
    main_.SendToSdk(
        node, id,
        notice.empty() ? BuildResultJson(kResultShowMouse, kShowMouseMessage, details) : notice);
  }
  dialog.runModal({.owner = owner,
                   .title = kind_.title,
                   .windowClass = instanceName(kind_.classPrefix),
                   .exclusive = main_.info().exclusiveMode,
                   .insists = kind_.insists,
                   .takesFocus = kind_.takesFocus});
  return !closedByGame && !main_.closing();
}

}  // namespace gsk::launcher
