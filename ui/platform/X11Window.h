#pragma once

#include <QPoint>

#include <functional>

class QWidget;
class QWindow;

namespace ui {

// What the forms layer asks of an X11 window manager beyond what Qt asks. Without X11 (another
// platform, or no display) none of it does anything.
namespace x11 {

// Whether the program talks to an X server (Qt's xcb platform).
bool active();

// Positions are Qt's logical screen pixels; the server's device pixels are converted both ways.
// Asks the window manager to put the client area's top-left corner at that screen pixel. Managers
// pull a new window onto the screen when they map it, and KWin refuses a plain move of a mapped
// window above the screen; _NET_MOVERESIZE_WINDOW, which this sends, it honours.
// Does nothing for a window that is not mapped: the position it is mapped with is Qt's.
void requestClientPosition(QWidget* window, QPoint clientPixel);

// The client area's top-left corner on the screen as the X server has it, if the window is mapped.
bool clientPosition(QWidget* window, QPoint* clientPixel);

// Lets the window be minimised by the next request even without a minimise box: some managers
// refuse to minimise a window whose hints leave out the minimise function. The hints get the
// function (and no box) until the manager has answered, then they are as before.
void allowMinimiseOnce(QWidget* window);
// Runs then() once the manager has answered the minimise lent by allowMinimiseOnce(), and returns
// true; returns false when no such answer is awaited.
bool afterMinimiseAnswered(QWidget* window, std::function<void()> then);

// Keeps a top-level window out of the desktop's task bar (_NET_WM_STATE_SKIP_TASKBAR). Call it
// before each showing: a window manager forgets a window's states when it is hidden.
void keepOutOfTaskbar(QWidget* window);

// Keeps a window no manager manages beneath every other window while `beneath` holds: lowers it,
// and takes it off the screen if, while another program has the keyboard, something stacks it
// above another window again (metacity keeps the unmanaged windows it knows of above the one it
// raises). With false, puts back on the screen a window it took off, to be raised. Without X11,
// only lowers it.
void keepBeneath(QWidget* window, bool beneath);
// Keeps a window no manager manages from covering `box`, a box of the game's with the keyboard: no
// manager stacks the box above a window it does not manage, and metacity restacks such a window
// above the box, so while it stands above the box it leaves the screen, until called again with
// no box. Where the box opens above it, it stays.
void keepUnder(QWidget* window, const QWindow* box);

// Activates the window (once it is mapped). While the game has the focus, with the X server's
// time, so that the focus moves on every manager; of several windows asked in a row, the last.
void activate(QWidget* window);

// A press on a window no manager manages gives it the keyboard, as a manager does a window it
// manages (in a KDE Wayland session, lent through the game's active window).
void activateOnPress(QWidget* window);

// Calls windowMapped(window) each time the window manager maps one of the program's top-level
// windows; installed once.
void watchMapping(void (*windowMapped)(QWidget* window));

} // namespace x11

} // namespace ui
