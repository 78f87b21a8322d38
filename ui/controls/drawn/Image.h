#pragma once

#include "ui/controls/drawn/DrawnControl.h"

#include <QPixmap>

namespace ui {

// Image: a picture drawn at its natural size from the control's corner, clipped to it, or
// stretched over it.
class Image : public DrawnControl {
public:
    Image(const ControlHost& host, const Rect& rect, const QPixmap& picture);
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    void setStretch(bool stretch);

    bool isPicture() const override { return true; }
    QString accessibleName() const override { return toolTip(); }

    void paint(QPainter& p, const QRect& r, const QRect& dirty) const override;

private:
    QPixmap m_picture;
    bool m_stretch = false;
};

} // namespace ui
