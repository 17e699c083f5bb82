#pragma once

#include <QString>

class QGraphicsDropShadowEffect;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the panels of the library's dialogs and message boxes are made of. Lengths are as designed
// and scaled here.
namespace gsk::zksdk {

/** The style of the white title of a dialog. */
QString whiteTitleStyle();
/** A plain-text title, centred in a layout of its own in the bar. */
QLabel* addTitleLabel(QWidget* titleBar);
/** The close button at the right of a title bar, hidden until its dialog shows it. */
QPushButton* addCloseButton(QWidget* titleBar);
/** As high as the bar less 6, 84 wide, 18 from its right edge. */
void placeTitleCloseButton(QPushButton* button, const QWidget* titleBar);
/** The panel's column, which keeps the panel at the size of what it holds. */
QVBoxLayout* panelColumn(QWidget* panel);
/** The margins and spacing of a panel's body: 56 each. */
void spaceContent(QVBoxLayout* layout);
QGraphicsDropShadowEffect* addShadow(QWidget* widget, int blurRadius);

}  // namespace gsk::zksdk
