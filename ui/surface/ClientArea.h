#pragma once

#include "ui/controls/drawn/DrawnControl.h"

#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <optional>
#include <vector>

namespace ui {

// The client area, the form's own surface. It paints the form's picture and its drawn controls in
// stacking order; its windowed controls are child widgets above all that. Where the pointer is on
// no windowed control, the surface finds the drawn control under it and gives it the mouse (a
// press holds the mouse for that control until the buttons are released), its cursor and its
// tool tip; where there is none, the form hears the mouse itself.
class ClientArea : public QWidget, public Surface {
public:
    // bare: the events the form raises over the bare surface.
    ClientArea(MouseEvents& bare, QWidget* parent);
    // The form is going: the surface may outlive it for a moment and must not reach it.
    void detach();
    QWidget* widget() override { return this; }
    void add(WindowedControl* control) override;
    void add(DrawnControl* control) override;
    const std::vector<DrawnControl*>& drawnControls() const { return m_drawn; }
    QColor backColor() const override { return m_backColor; }
    void setBackColor(const QColor& color);

    // The topmost visible control at that pixel, windowed or drawn; null on the bare surface.
    Control* controlAt(QPoint pixel) const;
    DrawnControl* drawnAt(QPoint pixel) const;

    void setPicture(const QPixmap& picture);
    void setFormCursor(const QCursor& cursor);
    // The form's cursor, made only when the pointer first comes over the surface.
    void setFormCursor(QCursor (*make)());

    void repaintRect(const QRect& r) override;
    // Paints what changed since the last time, at once.
    void paintChanges();
    void controlsMoved(const QRect& before, const QRect& after) override;
    void cursorChanged() override;

protected:
    bool event(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void hold(const QMouseEvent* e, QPoint at);
    bool hears(const DrawnControl* target) const;
    QPoint origin(const DrawnControl* target) const;
    void showCursorAt(QPoint pixel);

    MouseEvents* m_bare;
    std::vector<WindowedControl*> m_windowed; // in stacking order: the first lies on top
    std::vector<DrawnControl*> m_drawn;       // the same
    QColor m_backColor;
    QRegion m_changed; // to be painted before the program sleeps
    QPixmap m_picture;
    std::optional<QCursor> m_formCursor;
    QCursor (*m_makeFormCursor)() = nullptr;

    // The pointer: where it was last seen over the surface, and which control's cursor it shows
    // (null: the form's). The cursor is the surface's only while the pointer is over it, so it is
    // kept right wherever the pointer went since.
    QPoint m_pointer;
    bool m_pointerSeen = false;
    const DrawnControl* m_cursorFrom = nullptr;
    bool m_cursorSet = false;
    bool m_cursorStale = false;
    // The mouse held since a press: for a drawn control, or for the bare surface when m_holder is null.
    bool m_held = false;
    DrawnControl* m_holder = nullptr;
    bool m_clickArmed = false;
    // What the last press went to: a double-click counts only on the same target.
    const DrawnControl* m_lastPressed = nullptr;
    bool m_pressedBefore = false;
};

} // namespace ui
