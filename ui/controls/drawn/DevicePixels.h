#pragma once

#include <QRect>
#include <QRectF>

class QPainter;

namespace ui {

// The part of the surface drawn for the pixels r. At a fractional or doubled scale a logical pixel
// covers one or more device pixels: pixel p those from ceil(p * scale) on, where the pointer finds
// it (the window puts every pointer event on the pixel that contains it). Qt's painter would round
// the edges instead, half a device pixel beside that; here they lie on the device pixels.
QRectF onDevicePixels(const QPainter& p, const QRect& r);

} // namespace ui
