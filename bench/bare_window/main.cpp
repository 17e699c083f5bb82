// The least a Qt program does to get a window on the screen. It prints a line when it has.

#include <cstdio>

#include <QApplication>
#include <QLabel>

namespace {

class Window final : public QLabel {
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    std::puts("painted");
    std::fflush(stdout);
  }
};

}  // namespace

int main(int count, char** arguments) {
  const QApplication application(count, arguments);
  Window window;
  window.setText("A window");
  window.resize(420, 500);
  window.show();
  return QApplication::exec();
}
