#pragma once

#include <QApplication>

#include "tests/support/staged_test.h"

namespace gsk::test {

class PageTest : public StagedTest {
 protected:
  /** Plays `body` with an application that shows pages, which every wait keeps running. */
  static void playPages(const std::function<void()>& body) {
    play([&] {
      qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
      char name[] = "test";
      char* arguments[] = {name};
      int count = 1;
      QApplication application(count, arguments);
      whileWaiting([] { QCoreApplication::processEvents(); });
      body();
    });
  }
};

}  // namespace gsk::test
