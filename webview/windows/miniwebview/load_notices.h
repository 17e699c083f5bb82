#pragma once

#include <QWidget>

#include "webview/windows/miniwebview/theme.h"

class QLabel;
class QPushButton;

namespace gsk {
class QtAnimationPngElement;
}

// What a title-bar window shows in place of its page.
namespace gsk::glasswing {

/** Says that the page could not be loaded and offers to try again. */
class MiniWebViewErrorPage : public QWidget {
  Q_OBJECT

 public:
  MiniWebViewErrorPage(const Theme& theme, QWidget* parent);

  /** Lays itself out for the present scale. */
  void AdjustUi();

 signals:
  void clickPageErrorRefresh();

 private:
  QWidget* const icon_;
  QLabel* const text_;
  QPushButton* const refresh_;
};

/** A spinner with a line of text. It turns only while it is shown. */
class MiniWebViewLoading : public QWidget {
  Q_OBJECT

 public:
  MiniWebViewLoading(const Theme& theme, QWidget* parent);

  /** Lays itself out for the present scale. */
  void AdjustUi();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QtAnimationPngElement* const player_;
  QLabel* const text_;
};

}  // namespace gsk::glasswing
