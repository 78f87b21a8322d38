/*
 * Converts Qt mouse events into the form's MouseArgs and filters out moves that leave the pointer
 * where it was. g_lastGlobal holds the last global position seen by notePointer or pointerMoved
 * and is shared by every control, so press handlers must note the pointer for the filter to work.
 */
#include "ui/Mouse.h"

#include <QMouseEvent>

#include <cmath>

namespace ui::detail {

namespace {
// Starts far off screen so that the first move always counts.
QPointF g_lastGlobal(-1e9, -1e9);

int buttonCode(Qt::MouseButtons b) {
    int code = 0;
    if (b & Qt::LeftButton)
        code |= 1;
    if (b & Qt::RightButton)
        code |= 2;
    if (b & Qt::MiddleButton)
        code |= 4;
    return code;
}
} // namespace

QPoint pixelAt(QPointF position) {
    return {int(std::floor(position.x())), int(std::floor(position.y()))};
}

MouseArgs mouseArgs(const QMouseEvent* e, QPoint at, bool heldButtons) {
    MouseArgs a;
    a.button = buttonCode(heldButtons ? e->buttons() : Qt::MouseButtons(e->button()));
    const Qt::KeyboardModifiers m = e->modifiers();
    // Shift+Ctrl gives 3, and Alt alone gives 4.
    a.shift =
        (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    a.x = toTwips(at.x());
    a.y = toTwips(at.y());
    return a;
}

bool pointerMoved(const QMouseEvent* e) {
    if (e->globalPosition() == g_lastGlobal)
        return false;
    g_lastGlobal = e->globalPosition();
    return true;
}

void notePointer(const QMouseEvent* e) {
    g_lastGlobal = e->globalPosition();
}

} // namespace ui::detail
