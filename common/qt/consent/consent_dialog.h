#pragma once

#include "common/qt/skin/qt_widget_mask.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace gsk {

/** What every consent dialog has: a white panel on the mask, a title, a rich text and two buttons.
 *  A subclass places the last three in the panel's layout. It is deleted when closed. */
class ConsentDialog : public QtWidgetMask {
  Q_OBJECT

 signals:
  void okClicked();
  void cancelClicked();
  /** The player clicked a link. */
  void openUrl(const QString& link);

 protected:
  // Lengths are as designed.
  struct PanelLook {
    int width;
    int radius;
    int shadowBlur;
    QMargins margins;
    int spacing;
  };

  struct ButtonsLook {
    /** "gameprotocol/btn_324x70" stands for its _ok and _cancel images. */
    const char* imageStem;
    QSize size;
    int fontSize;
    QFont::Weight weight;
    /** Of the row that holds both. */
    QMargins margins;
    int spacing;
  };

  explicit ConsentDialog(const char* name);

  void applyLook(const PanelLook& panel, const ButtonsLook& buttons);
  void setTexts(const QString& title, const QString& content, const QString& cancel,
                const QString& ok);

  QtWidget* const widgetCentral_;
  QVBoxLayout* const verticalLayout_;
  QLabel* const labelTitle_;
  QLabel* const labelContent_;
  QWidget* const buttonContainer_;

 private:
  QPushButton* addButton(const char* name, void (ConsentDialog::*clicked)());

  QPushButton* cancelButton_;
  QPushButton* okButton_;
};

/** Plain text as a rich-text paragraph whose lines are this many pixels high. */
QString paragraph(const QString& text, int lineHeight);

}  // namespace gsk
