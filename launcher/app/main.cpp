// Castellan: the launcher that shows the game's login, payment and notice windows.

#include <google/protobuf/stubs/common.h>

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QMessageBox>

#include "launcher/app/main_dlg.h"
#include "launcher/core/crash/crash_dump.h"
#include "launcher/core/file_logger.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/cache_folders.h"
#include "platform/os/desktop.h"

namespace gsk::launcher {
namespace {

bool checkBrowserRuntime() {
  std::error_code ignored;
  if (std::filesystem::is_directory(BrowserRuntimeFolder(), ignored)) return true;
  QMessageBox::critical(nullptr, "提示,cef组件打开失败",
                        QString::fromStdString(BrowserRuntimeFolder().string()));
  return false;
}

void serveGame() {
  const auto block = ipc::LaunchBlock::of(os::parentProcessId());
  LaunchParams::current() = LaunchParams::parse(block.ReadLaunchParams());

  CEventReporter& reporter = CEventReporter::GetInstance();
  reporter.SetContext(LaunchParams::current());
  if (reporter.OpenLogDatabase()) reporter.RetryParkedRecords();
  InstallCrashHandler();
  LOG_INFO("打开Castellan.exe:");
  GOOGLE_PROTOBUF_VERIFY_VERSION;
  {
    CMainDlg link;
    QApplication::exec();
  }
  reporter.Shutdown();
}

void run(int argc, char** argv) {
  os::ignoreBrokenPipes();
  StartLog();
  if (ReportCrashIfAsked({argv, argv + argc})) return;

  os::prepareBrowserEngine();
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (checkBrowserRuntime()) serveGame();
}

}  // namespace
}  // namespace gsk::launcher

int main(int argc, char** argv) {
  gsk::launcher::run(argc, argv);
  // Exchanges that were abandoned may still be inside libraries that exit() would tear down.
  std::fflush(nullptr);
  std::quick_exit(0);
}
