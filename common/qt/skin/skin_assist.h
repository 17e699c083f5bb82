#pragma once

#include <array>

#include <QMargins>
#include <QObject>
#include <QString>

namespace gsk {

/** What N7CoreUI and zksdk draw differently in the widgets they share. Lengths are as designed. */
struct Skin {
  struct Texture {
    int radius = 0;
    /** Whether it covers a whole panel rather than the part under a title bar. */
    bool roundTop = false;
    const char* background = "transparent";
  };

  struct Toast {
    /** Otherwise the text has its designed size until the scale next changes. */
    bool scaledText = true;
    /** A longer text wraps; 0 for no limit. */
    int maxTextWidth = 0;
  };

  struct ToolTip {
    int fontSize = 0;
    /** Around the text, with the triangle on the left, at the bottom and on the right. */
    std::array<QMargins, 3> padding;
    /** A longer text wraps; 0 for no limit. */
    int maxTextWidth = 0;
  };

  /** The prefix given to gsk_skin_images, as ":/name/". */
  QString imageFolder;
  Texture texture;
  Toast toast;
  ToolTip toolTip;
};

/** One library's skin, and the notice to its widgets that the scale has changed. Plugin thread. */
class SkinAssist : public QObject {
  Q_OBJECT

 public:
  static SkinAssist& instance();

  /** Before the first widget is made. */
  void setSkin(Skin skin) { skin_ = std::move(skin); }
  const Skin& skin() const { return skin_; }

  /** Scales by 0.74 up to a game window 1920 pixels wide and by 1 above; a change emits adjustUi.
   */
  void fitGameWidth(int width);

 signals:
  void adjustUi();

 private:
  Skin skin_;
};

/** Calls a widget's layout step now and after every change of the scale. */
template <class Widget>
void followSkin(Widget* widget, void (Widget::*onAdjustUi)()) {
  QObject::connect(&SkinAssist::instance(), &SkinAssist::adjustUi, widget, onAdjustUi);
  (widget->*onAdjustUi)();
}

}  // namespace gsk
