/*
 * Turns a Qt mouse event into MouseArgs: a button bit mask, a Shift, Ctrl and Alt bit mask, and
 * coordinates converted from pixels to twips.
 */
#include "ui/controls/MouseArgs.h"

#include "ui/base/Geometry.h"

#include <QMouseEvent>

namespace ui::detail {

namespace {
int buttonCode(Qt::MouseButtons b) {
    int code = 0;
    // Each button is one bit: Left and Right held together give 3.
    if (b & Qt::LeftButton)
        code |= 1;
    if (b & Qt::RightButton)
        code |= 2;
    if (b & Qt::MiddleButton)
        code |= 4;
    return code;
}
} // namespace

MouseArgs mouseArgs(const QMouseEvent* e, QPoint at, bool heldButtons) {
    MouseArgs a;
    a.button = buttonCode(heldButtons ? e->buttons() : Qt::MouseButtons(e->button()));
    const Qt::KeyboardModifiers m = e->modifiers();
    a.shift =
        (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    a.x = toTwips(at.x());
    a.y = toTwips(at.y());
    return a;
}

} // namespace ui::detail
