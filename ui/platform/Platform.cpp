#include "ui/platform/Platform.h"

#include <QtGlobal>

namespace ui {

QByteArray startPlatform(const Session& session) {
    const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
    if (session.qpaPlatform.isEmpty() && wayland && !session.display.isEmpty())
        return "xcb";
    return {};
}

Session currentSession() {
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"),
            qgetenv("DISPLAY")};
}

} // namespace ui
