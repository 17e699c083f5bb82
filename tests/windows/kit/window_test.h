#pragma once

#include <functional>
#include <thread>

#include <QApplication>

#include "launcher/core/telemetry/event_reporter.h"
#include "platform/browser/cef_manager.h"
#include "sandbox/stage/plain_game.h"
#include "tests/support/staged_test.h"

namespace gsk::test {

/** Tests of windows in this process. The main thread serves events, as the launcher's does, while
 *  the test plays on a thread of its own. */
class WindowTest : public StagedTest {
 protected:
  static void playWindows(const std::function<void()>& body) {
    play([&] {
      auto& engine = browser::CefManager::GetInstance();
      engine.Initialize({});
      int count = 1;
      char name[] = "windows";
      char* arguments[] = {name, nullptr};
      QApplication application(count, arguments);
      std::jthread script([&] {
        EXPECT_NO_THROW(body());
        start([] { QApplication::exit(); });
      });
      QApplication::exec();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      engine.Shutdown();
      launcher::CEventReporter::GetInstance().Shutdown();
    });
  }

  /** Has the main thread run a task that may block, such as a modal run. */
  static void start(std::function<void()> task) {
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
  }

  static void onUi(const std::function<void()>& task) {
    QMetaObject::invokeMethod(qApp, task, Qt::BlockingQueuedConnection);
  }
};

}  // namespace gsk::test
