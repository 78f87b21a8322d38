#pragma once

#include "ui/controls/Control.h"

#include <QAccessible>
#include <QCursor>
#include <QRect>
#include <QString>

#include <optional>

class QPainter;

namespace ui {

// A control without a window of its own, a label or a picture: the surface it lies on draws it in
// its own paint, below every windowed control, and finds it under the pointer.
class DrawnControl : public Control {
public:
    bool visible() const override { return m_visible; }
    void setVisible(bool visible) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;
    QString toolTip() const override { return m_toolTip; }
    void setToolTip(const QString& text) override { m_toolTip = text; }
    void setMouseIcon(const QCursor& cursor) override;
    void setDefaultMousePointer() override;

    // The pixels of the client area the control covers (it may reach beyond the area).
    QRect pixelRect() const { return m_pixels; }
    // MousePointer 99: the cursor it shows, if any.
    const std::optional<QCursor>& cursor() const { return m_cursor; }
    // The surface it lies on, which draws it.
    Surface& surface() const { return m_surface; }
    // Draws the part within dirty of the control, whose rectangle of the client area is r.
    virtual void paint(QPainter& p, const QRect& r, const QRect& dirty) const = 0;
    // Whether it hides all that lies beneath it.
    virtual bool opaque() const { return false; }
    // What a screen reader is told: the kind of control and what it reads.
    virtual bool isPicture() const = 0;
    virtual QString accessibleName() const = 0;

protected:
    DrawnControl(const ControlHost& host, const Rect& rect);
    void applyGeometry(const Rect& before) override;
    // Asks for the control to be drawn again.
    void repaint() const;
    void tellScreenReaders(QAccessible::Event what);

private:
    QRect m_pixels;
    bool m_visible = true;
    bool m_enabled = true;
    QString m_toolTip;
    std::optional<QCursor> m_cursor;
};

} // namespace ui
