// Castellan: the launcher that shows the game's login, payment and notice windows.

#include <google/protobuf/stubs/common.h>

#include <cstdio>

#include <QApplication>

#include "common/qt/threads/thread_pool.h"
#include "launcher/accounts/account_db.h"
#include "launcher/app/main_dlg.h"
#include "launcher/core/crash/crash_dump.h"
#include "launcher/core/file_logger.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/cache_folders.h"
#include "launcher/ipc/launcher_exit.h"
#include "launcher/web/skin_controls.h"
#include "platform/browser/cef_manager.h"
#include "platform/os/parent_watch.h"
#include "platform/os/process.h"
#include "platform/os/quick_end.h"
#include "platform/os/standard_streams.h"
#include "platform/x11/display_hold.h"

namespace gsk::launcher {
namespace {

/** How long after the game's end the launcher may take to end in order. */
constexpr std::chrono::milliseconds kOrderlyEnd{700};
constexpr char kGameEnded[] = "the game has ended; Castellan ends\n";
constexpr os::ProcessId kInitProcess = 1;

/** Ends the launcher without its orderly end, which would wait for threads that never started.
 *  The status tells the game's end why, where it acts on that. */
[[noreturn]] void endAtOnce(ipc::LauncherExit why = ipc::LauncherExit::Failed) {
  os::endNow(static_cast<int>(why));
}

/** Qt does not let an exception pass through its event loop. One that a handler lets out ends the
 *  launcher at once: the requests it held are stored, and its heir serves them. */
class LauncherApplication final : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      LOG_ERROR("an event handler failed: {}; Castellan ends", error.what());
    } catch (...) {
      LOG_ERROR("an event handler failed; Castellan ends");
    }
    endAtOnce();
  }
};

/** Qt's own threads that would otherwise start later, where a refusal holds the UI thread for good:
 *  D-Bus, whose session connection Qt asks for once the loop runs, and Qt's pool. */
bool startQtsThreads(const qt::ThreadRefusals& refusals) {
  qt::startDBusThread();
  return refusals.count() == 0 && qt::keepThreadPoolStarted();
}

void serveGame() {
  CEventReporter& reporter = CEventReporter::GetInstance();
  reporter.SetContext(LaunchParams::current());
  if (reporter.OpenLogDatabase()) reporter.RetryParkedRecords();
  InstallCrashHandler();
  log::write(log::Level::Info, {"Castellan.cpp", __LINE__, "wWinMain"}, "打开Castellan.exe:");
  GOOGLE_PROTOBUF_VERIFY_VERSION;
  {
    CMainDlg link;
    QApplication::exec();
  }
  CAccountDb::GetInstance().Shutdown();
  reporter.Shutdown();
}

void run(int argc, char** argv) {
  os::fillClosedStandardStreams();
  os::ignoreBrokenPipes();
  StartLog();
  if (ReportCrashIfAsked({argv, argv + argc})) return;
  // The orderly end, which tells the collector, comes first; this one holds when a stuck loop or a
  // thread that never started keeps that from coming.
  if (!os::endWhenParentEnds(kOrderlyEnd, kGameEnded, 1)) {
    LOG_ERROR("cannot watch the game");
  }
  // A game that ended while this process started has left it to the init process, which the watch
  // takes for the game: this one would greet nobody until it gave up.
  if (os::parentProcessId() == kInitProcess) {
    std::fputs(kGameEnded, stderr);
    endAtOnce();
  }

  // Kept open, so that it is removed after a game that did not live to do so.
  const auto block = ipc::LaunchBlock::of(os::parentProcessId());
  LaunchParams::current() = LaunchParams::parse(block.ReadLaunchParams());

  browser::CefManager& engine = browser::CefManager::GetInstance();
  engine.Initialize(BrowserCacheFolder().value_or(""));
  // Held while Castellan runs; without it the application would end Castellan with an abort, or
  // wait for good on a display that never answers.
  const std::optional<std::string> display = x11::displayForWindows();
  const x11::DisplayHold heldDisplay = display ? x11::holdDisplay(*display) : x11::DisplayHold{};
  if (display && !heldDisplay) {
    const x11::ConnectFailure& failure = heldDisplay.failure.value();
    LOG_ERROR("{}: Castellan ends", x11::describe(failure));
    // The next launcher would wait as long for a display that does not answer.
    endAtOnce(failure.kind == x11::ConnectFailure::Kind::NoAnswer
                  ? ipc::LauncherExit::DisplayUnanswered
                  : ipc::LauncherExit::Failed);
  }
  // Every thread that Qt starts on its own, before the greeting: one refused later would leave
  // the game greeted and never served.
  const qt::ThreadRefusals refusals;
  LauncherApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (!startQtsThreads(refusals)) {
    LOG_ERROR("cannot start a thread: Castellan ends");
    // Not through the application's end, which would wait for the thread that never started.
    endAtOnce(ipc::LauncherExit::ThreadRefused);
  }
  if (!browser::CefManager::PrepareRuntimePath()) return;
  registerBrowserControls();
  serveGame();
  engine.Shutdown();
}

}  // namespace
}  // namespace gsk::launcher

int main(int argc, char** argv) {
  int code = 0;
  try {
    gsk::launcher::run(argc, argv);
  } catch (const std::exception& error) {
    // Most likely a thread that could not start, with the user's processes at their limit.
    LOG_ERROR("Castellan ends: {}", error.what());
    code = 1;
  }
  // Exchanges that were abandoned may still be inside libraries that exit() would tear down.
  gsk::os::endNow(code);
}
