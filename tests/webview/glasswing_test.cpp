#include "tests/webview/glasswing_test.h"

#include <fstream>
#include <sstream>

namespace gsk::test {

std::string GlasswingTest::logText() const {
  std::ifstream file(stage.userData() / "sdklogs/ZkWebview.log");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace gsk::test
