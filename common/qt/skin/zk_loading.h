#pragma once

#include "common/qt/widgets/qt_animation_png_element.h"
#include "common/qt/widgets/qt_widget.h"

namespace gsk {

/** The turning ring, called "widgetLoading". It turns only while it is shown. */
class LoadingRing : public QtAnimationPngElement {
  Q_OBJECT

 public:
  enum class Ink { White, Black };

  LoadingRing(Ink ink, QWidget* parent);

  void setInk(Ink ink);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

/** A dark rounded square with a ring in it. */
class ZkLoading : public QWidget {
  Q_OBJECT

 public:
  explicit ZkLoading(QWidget* parent = nullptr);

 private:
  void applySizes();

  QWidget* const background_;
  LoadingRing* const ring_;
};

/** Covers the game, taking its input, with a ZkLoading in the middle. */
class ZkFullLoading : public QtWidget {
  Q_OBJECT

 public:
  explicit ZkFullLoading(QWidget* parent = nullptr);
};

}  // namespace gsk
