#include "common/qt/skin/styles.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

#include "common/qt/skin/skin_assist.h"

namespace gsk {
namespace {

QString borderImage(const QString& image) {
  return QString(R"(border-image: url("%1");background-color: transparent;)").arg(skinImage(image));
}

}  // namespace

QString skinImage(const QString& name) {
  return SkinAssist::instance().skin().imageFolder + name;
}

QString labelStyle(const QString& colour, int fontSize, QFont::Weight weight) {
  return QString("QLabel{background-color: transparent;border:none;color: %1;font-size: %2px;%3}")
      .arg(colour, QString::number(fontSize), weight == QFont::Bold ? "font-weight:bold;" : "");
}

QString buttonStyle(const QString& stem) {
  return QString("QPushButton{%1}QPushButton:hover{%2}QPushButton:pressed{%2}")
      .arg(borderImage(stem + "_normal.png"), borderImage(stem + "_hover.png"));
}

QString buttonStyle(const QString& stem, const QString& textColour, int fontSize) {
  return buttonStyle(stem) +
         QString("QPushButton{color: %1;font-size: %2px;}").arg(textColour).arg(fontSize);
}

void setOwnStyle(QWidget* widget, const QString& declarations) {
  widget->setStyleSheet(QString("QWidget#%1{%2}").arg(widget->objectName(), declarations));
}

void setBackground(QWidget* widget, const QString& colour, int radius) {
  setOwnStyle(widget, QString("background-color:%1;border-radius:%2px;").arg(colour).arg(radius));
}

void setBorderImage(QWidget* widget, const QString& image, const QString& moreDeclarations) {
  setOwnStyle(widget, borderImage(image) + moreDeclarations);
}

void setImage(QWidget* widget, const QString& image) {
  setOwnStyle(widget, QString(R"(image: url("%1");background-color: transparent;border:none;)")
                          .arg(skinImage(image)));
}

void setShadow(QWidget* widget, int blurRadius) {
  auto* shadow = new QGraphicsDropShadowEffect(widget);
  shadow->setOffset(0, 0);
  shadow->setBlurRadius(blurRadius);
  widget->setGraphicsEffect(shadow);
}

}  // namespace gsk
