#include "core/ruvo.h"
#include "shell/Game.h"
#include "ui/Platform.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() && qgetenv("DISPLAY").isEmpty() && qgetenv("WAYLAND_DISPLAY").isEmpty()) {
        std::fprintf(stderr,
                     "ruvo: no display found; run it on a desktop, or under xvfb-run (see README).\n");
        return 2;
    }
    if (const QByteArray chosen = ui::startPlatform(ui::currentSession()); !chosen.isEmpty())
        qputenv("QT_QPA_PLATFORM", chosen);
    QApplication app(argc, argv);
    shell::setUpGame(app);
    // A second copy on the same record would overwrite the first one's progress with its own: it
    // says so and ends before its splash shows.
    if (!ruvo::lockRecord())
        return 1;
    shell::startGame();
    return QApplication::exec();
}
