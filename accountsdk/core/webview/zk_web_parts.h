#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace gsk {
class LoadingRing;
}

namespace gsk::zksdk {

/** Says that a page did not load, with a button to try again. */
class ZkErrorPage : public QWidget {
  Q_OBJECT

 public:
  explicit ZkErrorPage(QWidget* parent = nullptr);

 signals:
  void clickPageErrorRefrash();

 private:
  void onAdjustUi();

  QWidget* const icon_;
  QLabel* const message_;
  QPushButton* const refresh_;
};

/** The ring and its caption while a page loads. The ring turns only while it is shown. */
class ZkWebLoading : public QWidget {
  Q_OBJECT

 public:
  explicit ZkWebLoading(QWidget* parent = nullptr);

  void setLoadingVisible(bool visible) { setVisible(visible); }

 private:
  void onAdjustUi();

  LoadingRing* const ring_;
  QLabel* const caption_;
};

}  // namespace gsk::zksdk
