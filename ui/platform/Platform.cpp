/*
 * Reads the display variables into a Session, and from them tells a Wayland session, the platform
 * to start on, and Xwayland.
 */
#include "ui/platform/Platform.h"

#include <QGuiApplication>
#include <QtGlobal>

namespace ui {

bool waylandSession(const Session& session) {
    return !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
}

QByteArray startPlatform(const Session& session) {
    // Without DISPLAY there is no X server to fall back on, so Qt chooses.
    if (session.qpaPlatform.isEmpty() && waylandSession(session) && !session.display.isEmpty())
        return "xcb";
    return {};
}

Session currentSession() {
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"),
            qgetenv("DISPLAY")};
}

bool onXwayland() {
    return QGuiApplication::platformName() == QLatin1String("xcb") && waylandSession(currentSession());
}

} // namespace ui
