/*
 * Keeps the state of a control that has no window of its own: its pixel rectangle, visibility,
 * enabled state, tooltip and cursor. Every change it makes is reported to the surface it lies on.
 * Changes to the look ask the surface to repaint the affected pixels; showing, hiding and moving
 * also call controlsMoved, because the control under the pointer may change. Screen readers get a
 * matching event, but only while accessibility is active.
 */
#include "ui/controls/drawn/DrawnControl.h"

namespace ui {

// Declared in this order, the controls lie on the surface from the top down.
DrawnControl::DrawnControl(const ControlHost& host, const Rect& rect)
    : Control(host, rect), m_pixels(toPixels(rect)) {
    // Registering here makes the stacking order the order in which controls are constructed.
    m_surface.add(this);
}

void DrawnControl::tellScreenReaders(QAccessible::Event what) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, what);
    QAccessible::updateAccessibility(&event);
}

void DrawnControl::repaint() const {
    if (m_visible)
        m_surface.repaintRect(m_pixels);
}

void DrawnControl::setVisible(bool visible) {
    if (visible == m_visible)
        return;
    m_visible = visible;
    // This calls the surface directly instead of repaint(), which would skip the repaint on a hide
    // because m_visible is already false.
    m_surface.repaintRect(m_pixels);
    // The same rectangle is passed before and after: the control did not move, but showing or
    // hiding it can change which control the pointer is over.
    m_surface.controlsMoved(m_pixels, m_pixels);
    tellScreenReaders(visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

void DrawnControl::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    repaint();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // Only the disabled bit is marked as changed; a screen reader reads the new value from the
        // control itself.
        changed.disabled = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void DrawnControl::setMouseIcon(const QCursor& cursor) {
    m_cursor = cursor;
    m_surface.cursorChanged();
}

void DrawnControl::setDefaultMousePointer() {
    m_cursor.reset();
    m_surface.cursorChanged();
}

void DrawnControl::applyGeometry(const Rect&) {
    // The new pixels come from m_rect; the earlier rectangle passed in is not needed because
    // m_pixels still holds it.
    const QRect pixels = toPixels(m_rect);
    // A change in twips that rounds to the same pixels repaints nothing and sends no location
    // event.
    if (pixels == m_pixels)
        return;
    // Only the two rectangles the move touches are painted again: one, where together they make one.
    if (m_visible) {
        const QRect both = m_pixels | pixels;
        // For example, a rectangle at (0,0) of 100x20 moved to (0,10) keeps its left and right
        // edges, and the union's height of 30 is at most 40. One repaint of 100x30 covers both.
        // Moved to (0,50) instead, the union is 70 tall, which is more than 40, so the two
        // rectangles are repainted separately.
        const bool oneRect = (m_pixels.left() == pixels.left() && m_pixels.right() == pixels.right() &&
                              both.height() <= m_pixels.height() + pixels.height()) ||
                             (m_pixels.top() == pixels.top() && m_pixels.bottom() == pixels.bottom() &&
                              both.width() <= m_pixels.width() + pixels.width());
        m_surface.repaintRect(oneRect ? both : m_pixels);
        if (!oneRect)
            m_surface.repaintRect(pixels);
        m_surface.controlsMoved(m_pixels, pixels);
    }
    // This is updated even while hidden, so a later setVisible(true) repaints the control at its
    // new place.
    m_pixels = pixels;
    tellScreenReaders(QAccessible::LocationChanged);
}

} // namespace ui
