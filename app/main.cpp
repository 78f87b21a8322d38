/*
 * Checks that a display can be reached and exits with 2 if none is found, then lets the platform
 * code choose a Qt platform and runs the game.
 */
#include "shell/Game.h"
#include "ui/platform/Platform.h"

#include <QByteArray>

#include <cstdio>

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() && qgetenv("DISPLAY").isEmpty() && qgetenv("WAYLAND_DISPLAY").isEmpty()) {
        std::fprintf(stderr,
                     "ruvo: no display found; run it on a desktop, or under xvfb-run (see README).\n");
        return 2;
    }
    // An empty choice leaves QT_QPA_PLATFORM as the environment set it.
    if (const QByteArray chosen = ui::startPlatform(ui::currentSession()); !chosen.isEmpty())
        qputenv("QT_QPA_PLATFORM", chosen);
    return shell::runGame(argc, argv);
}
