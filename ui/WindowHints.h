#pragma once

class QWidget;

namespace ui {

// Keeps a top-level window out of the desktop's task bar (on X11 the EWMH state
// _NET_WM_STATE_SKIP_TASKBAR). Call it before each showing: a window manager forgets a window's
// states when it is hidden. Elsewhere, and without a display, it does nothing.
void keepOutOfTaskbar(QWidget* window);

} // namespace ui
