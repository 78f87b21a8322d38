#pragma once

#include <QPoint>

#include <functional>

class QMouseEvent;

namespace ui {

// Mouse event arguments: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt;
// x and y in twips from the control's corner.
struct MouseArgs {
    int button = 0;
    int shift = 0;
    int x = 0;
    int y = 0;
};

using MouseHandler = std::function<void(const MouseArgs&)>;

// The mouse events a control raises, and a form over its bare surface.
struct MouseEvents {
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    MouseHandler onMouseDown;
    MouseHandler onMouseMove;
    MouseHandler onMouseUp;
};

namespace detail {
// The event's buttons and keys, and x, y in twips for the pixel at, given from the control's corner.
MouseArgs mouseArgs(const QMouseEvent* e, QPoint at, bool heldButtons);
} // namespace detail

} // namespace ui
