#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include "accountsdk/core/widgets/zk_overlay.h"
#include "accountsdk/core/widgets/zk_skin.h"
#include "tests/support/staged_test.h"

namespace gsk::test {

/** The overlay in small: a widget is shown as a window of its own, and a loop is a QEventLoop. */
struct OverlayStandIn {
  static std::vector<QEventLoop*>& loops() {
    static std::vector<QEventLoop*> running;
    return running;
  }
  static void install() {
    zksdk::zkOverlay() = {
        .addWidget = [](QWidget* widget, const char*) { widget->show(); },
        .runLoop =
            [] {
              QEventLoop loop;
              loops().push_back(&loop);
              loop.exec();
              loops().pop_back();
            },
        .stopLoop =
            [] {
              if (!loops().empty()) loops().back()->quit();
            },
    };
  }
};

/** An application without a display, even where DISPLAY names one, with the account library's skin
 * at the given scale. */
class WidgetTest : public ::testing::Test {
 protected:
  explicit WidgetTest(double scale = 1.0) {
    SkinAssist::instance().setSkin(zksdk::zkSdkSkin());
    SkinAssist::instance().fitGameWidth(scale < 1 ? 1920 : 2560);
    OverlayStandIn::install();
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
    // Where DISPLAY is set, the offscreen platform would open it for OpenGL, and the graphics
    // driver that it loads leaks where no suppression can name it. These widgets draw on the
    // processor.
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    return all;
  }

  QApplication application_{argumentCount(), arguments()};
};

}  // namespace gsk::test
