#pragma once

#include <QFont>
#include <QString>

class QWidget;

// The style sheets of the skinned widgets. Images are named from the skin's image folder, and font
// sizes and radii are in pixels: pass them through dpiScale.
namespace gsk {

/** The resource path of an image such as "common/page_error.png". */
QString skinImage(const QString& name);

QString labelStyle(const QString& colour, int fontSize, QFont::Weight weight = QFont::Normal);

/** Shows `stem`_normal.png, and `stem`_hover.png while hovered or pressed. */
QString buttonStyle(const QString& stem);
QString buttonStyle(const QString& stem, const QString& textColour, int fontSize);

// These style the widget alone and not its children, so it needs an object name.

void setOwnStyle(QWidget* widget, const QString& declarations);
void setBackground(QWidget* widget, const QString& colour, int radius = 0);
/** Stretches the image over the widget. */
void setBorderImage(QWidget* widget, const QString& image, const QString& moreDeclarations = {});
/** Centres the image in the widget, shrinking it if need be. */
void setImage(QWidget* widget, const QString& image);

/** Replaces the widget's effect by an even shadow. */
void setShadow(QWidget* widget, int blurRadius);

}  // namespace gsk
