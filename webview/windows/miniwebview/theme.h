#pragma once

#include <QString>

namespace gsk::glasswing {

/** The colours and images of a title-bar window. */
struct Theme {
  /** The sub-folder of its images. */
  const char* name;
  const char* background;
  const char* titleBar;
  const char* text;

  /** The resource folder of this theme's images of one kind, such as "button". */
  QString folder(const char* kind) const { return imagePath(kind) + '/' + name + '/'; }

  static QString imagePath(const char* name) {
    return QString(":/resources/miniwebview/common/") + name;
  }
};

/** What a window looks like in either theme. */
struct ThemePair {
  Theme dark;
  Theme light;
};

/** The style sheet of a label that is nothing but its text, at a designed size. */
QString labelStyle(const char* colour, int fontSize);

}  // namespace gsk::glasswing
