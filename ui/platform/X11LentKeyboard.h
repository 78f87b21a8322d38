#pragma once

// KWin on Wayland sends keys to the X server only while it holds one of its windows active, and it
// lets go of a window of the game's as soon as a window no manager manages takes the X focus from
// it: from then on no key of the player's reaches the game. There the X focus stays with the game's
// managed window and the keyboard is lent inside the game: Qt takes the unmanaged window for the
// active one, and the keys the managed window receives go on to it. Only ui/platform includes this,
// and only where libxcb is at hand.

#include <xcb/xcb.h>

class QWidget;

namespace ui::x11 {

// Whether windows no manager manages get the keyboard lent instead of the X focus: in a Wayland
// session under KWin. Read once for each connection.
bool lendsKeyboard(xcb_connection_t* c);

// Gives the window (one no manager manages) the keyboard while the game's active managed window
// keeps the X focus; the loan ends when the player presses on another window of the game, when
// the game loses the keyboard, when another of its windows is activated, or when the window hides.
// A manager that activates a window of the game's in the moment after the loan does not end it
// (KWin activates a window it has just mapped a little after mapping it), unless it is a box.
void lendKeyboard(QWidget* window);

} // namespace ui::x11
