#pragma once

#include <QByteArray>

namespace ui {

// What the session tells about the display: the variables as the environment holds them.
struct Session {
    QByteArray qpaPlatform;    // QT_QPA_PLATFORM
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
    QByteArray display;        // DISPLAY
};

// Whether the session is a Wayland one (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland).
bool waylandSession(const Session& session);
// The platform plugin to start on, or empty for Qt's own choice. Several stages place windows at
// exact screen positions or off the screen, which a Wayland compositor does not allow: in a Wayland
// session with X11 at hand the game runs on xcb, unless the player chose a platform.
QByteArray startPlatform(const Session& session);
// The session of this process's environment.
Session currentSession();
// Whether the game runs on Xwayland: on X11 (Qt's xcb platform) in a Wayland session.
bool onXwayland();

} // namespace ui
