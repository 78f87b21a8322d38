#pragma once

// The X11 connection Qt's xcb platform opened, and what the platform's files share on it. Only
// ui/platform includes this, and only where libxcb is at hand.

#include <QByteArray>
#include <QCoreApplication>
#include <QPoint>

#include "ui/base/Clock.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

class QWidget;

namespace ui::x11 {

// Null without an X server (another platform, or no display).
xcb_connection_t* connection();
xcb_window_t rootWindow(xcb_connection_t* c);

// The atoms the game uses, interned together once for each connection: one round trip to the
// server instead of one with every request.
struct Atoms {
    xcb_atom_t activationStamp = XCB_ATOM_NONE; // _RUVO_ACTIVATION
    xcb_atom_t wmState = XCB_ATOM_NONE;         // WM_STATE
    xcb_atom_t motifHints = XCB_ATOM_NONE;      // _MOTIF_WM_HINTS
    xcb_atom_t activeWindow = XCB_ATOM_NONE;    // _NET_ACTIVE_WINDOW
    xcb_atom_t supported = XCB_ATOM_NONE;       // _NET_SUPPORTED
    xcb_atom_t moveResize = XCB_ATOM_NONE;      // _NET_MOVERESIZE_WINDOW
    xcb_atom_t netWmState = XCB_ATOM_NONE;      // _NET_WM_STATE
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;     // _NET_WM_STATE_SKIP_TASKBAR
    xcb_atom_t wmCheck = XCB_ATOM_NONE;         // _NET_SUPPORTING_WM_CHECK
    xcb_atom_t wmName = XCB_ATOM_NONE;          // _NET_WM_NAME
    xcb_atom_t utf8String = XCB_ATOM_NONE;      // UTF8_STRING
};
const Atoms& atoms(xcb_connection_t* c);

// EWMH source indication: the request comes from a normal application.
constexpr uint32_t kFromApplication = 1;

// The window's X id, without making one for a window that has none yet.
xcb_window_t idOf(const QWidget* window);
bool mapped(xcb_connection_t* c, xcb_window_t id);
// Whether the game's window with that id is one no manager manages (override-redirect).
bool unmanaged(xcb_window_t id);

// The window the X input focus is on (none, the pointer root or a window; none if unreadable).
xcb_window_t inputFocus(xcb_connection_t* c);
// Whether the X input focus is on a window of another program (not on none, the root or the game's).
bool anotherProgramHasTheKeyboard(xcb_connection_t* c);

// The name the running window manager gives itself ("KWin"), empty where none runs.
QByteArray managerName(xcb_connection_t* c);

// A client message to the window manager about the window.
void sendToRoot(xcb_connection_t* c, xcb_window_t id, xcb_atom_t type, std::array<uint32_t, 5> data);

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;
// The first `longs` 32-bit units of a window's property of the given type (null when unreadable).
PropertyReply readProperty(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property, xcb_atom_t type,
                           uint32_t longs);
// Whether the window's atom-list property (_NET_WM_STATE, _NET_SUPPORTED) holds the atom.
bool listHolds(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property, xcb_atom_t wanted);

// Whether the window is a box of the game's (a dialog, or modal), which keeps the keyboard the manager
// gives it.
bool isBox(const QWidget* window);

// The moment after the game gives a window no manager manages the keyboard, in which a manager
// focusing a window of the game's it mapped a little earlier is overruled; on the game's clock.
class KeyboardHold {
public:
    void start();
    void end();
    bool held() const { return m_held; }

private:
    static constexpr int kMs = 1500;
    std::unique_ptr<ClockTimer> m_timer;
    bool m_held = false;
};

// The one filter of its kind, made and installed on the application the first time it is asked for;
// it lives as long as the program.
template <typename Filter> Filter& installedFilter() {
    static Filter* filter = [] {
        auto* f = new Filter;
        qApp->installNativeEventFilter(f);
        return f;
    }();
    return *filter;
}

} // namespace ui::x11
