/*
 * Holds a pixmap and a stretch flag. It draws the pixmap at its natural size, or scaled to the
 * whole rectangle, clipped to the dirty part. Each setter asks for a repaint.
 */
#include "ui/controls/drawn/Image.h"

#include "ui/controls/drawn/DevicePixels.h"

#include <QPainter>

namespace ui {

Image::Image(const ControlHost& host, const Rect& rect, const QPixmap& picture)
    : DrawnControl(host, rect), m_picture(picture) {}

void Image::setPicture(const QPixmap& picture) {
    m_picture = picture;
    repaint();
}

void Image::setStretch(bool stretch) {
    m_stretch = stretch;
    repaint();
}

void Image::paint(QPainter& p, const QRect& r, const QRect& dirty) const {
    if (m_picture.isNull())
        return;
    p.save();
    // The clip edges are placed on device pixels, so at fractional scales the picture ends where
    // the pointer's pixels do. IntersectClip keeps the clip the surface already set.
    p.setClipRect(onDevicePixels(p, r & dirty), Qt::IntersectClip);
    if (m_stretch)
        p.drawPixmap(r, m_picture);
    else
        p.drawPixmap(r.topLeft(), m_picture);
    p.restore();
}

} // namespace ui
