#pragma once

#include <QPoint>

class QScreen;

namespace ui {

// A screen position in Qt's logical pixels and in the X server's device pixels. Qt scales each
// screen about its own corner, which both count the same; the window manager and the server count
// device pixels only.
QPoint toDevicePixels(const QScreen* screen, QPoint logical);
QPoint toLogicalPixels(const QScreen* screen, QPoint device);

} // namespace ui
