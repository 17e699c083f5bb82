#pragma once

#include "common/qt/widgets/qt_widget.h"

class QGridLayout;
class QLabel;

namespace gsk::zksdk {

/** The welcome strip at the top of the game window after the player has logged in: it fades in,
 * stays two seconds, fades out and is deleted. The game keeps the mouse and keyboard meanwhile. */
class EnterGameToast : public QtWidget {
  Q_OBJECT

 public:
  /** The phone number is the account's, as the server gave it. */
  explicit EnterGameToast(const QString& phone, QWidget* parent = nullptr);

  /** Makes one and puts it over the game. */
  static EnterGameToast* showWelcome(const QString& phone);

  QString text() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void onAdjustUi();
  void fade(double to, int milliseconds, bool closeAfter);

  const QString phone_;
  QGridLayout* const stripLayout_;
  QGridLayout* const containerLayout_;
  QWidget* const container_;
  QWidget* const strip_;
  QLabel* const label_;
  bool shownOnce_ = false;
};

}  // namespace gsk::zksdk
