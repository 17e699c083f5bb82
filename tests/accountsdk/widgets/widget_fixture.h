#pragma once

#include <QApplication>

#include "accountsdk/core/widgets/zk_skin.h"
#include "tests/support/staged_test.h"

namespace gsk::test {

/** An application without a display, with the account library's skin at the given scale. */
class WidgetTest : public ::testing::Test {
 protected:
  explicit WidgetTest(double scale = 1.0) {
    SkinAssist::instance().setSkin(zksdk::zkSdkSkin());
    SkinAssist::instance().fitGameWidth(scale < 1 ? 1920 : 2560);
    whileWaiting([] { QCoreApplication::processEvents(); });
  }

 private:
  static int& argumentCount() {
    static int count = 1;
    return count;
  }
  static char** arguments() {
    static char name[] = "test";
    static char* all[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return all;
  }

  QApplication application_{argumentCount(), arguments()};
};

}  // namespace gsk::test
