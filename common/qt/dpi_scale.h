#pragma once

#include <QMargins>
#include <QRect>

// The factor between designed lengths and pixels. Every library links its own copy of this code
// and so has a factor of its own, 1.0 at first. Plugin thread.
namespace gsk {

double dpiScaleFactor();
void setDpiScale(double factor);

/** Rounded to the nearest integer, halves upwards. */
int dpiScale(int length);
QSize dpiScale(const QSize& size);
QPoint dpiScale(const QPoint& point);
/** Position and size are scaled each by itself. */
QRect dpiScale(const QRect& rect);
QMargins dpiScale(const QMargins& margins);

}  // namespace gsk
