#pragma once

#include <functional>

#include <QWidget>

class QLayout;

namespace gsk::sandbox {

/** A till over the dimmed game. It reports once, however it closes, and then deletes itself. */
class CashRegister : public QWidget {
 public:
  /** 1 and 2 are taken by the bridge. */
  enum Code { kPaid = 0, kCancelled = -1 };

  CashRegister(const QString& productCode, bool chinese, std::function<void(int)> onResult);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLayout* productRow(const QString& productCode) const;
  QLayout* buttonRow();
  QString text(const char* english, const char* chinese) const;

  bool chinese_;
  Code code_ = kCancelled;
  std::function<void(int)> onResult_;
};

}  // namespace gsk::sandbox
