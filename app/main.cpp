#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "shell/Game.h"
#include "ui/Platform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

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
    // says so and ends before its splash shows. No window is there yet to lend that box the game's
    // icon, so the application lends it; drawn only if the box shows.
    QApplication::setWindowIcon(pictures::icon(pictures::Picture::WindowIcon));
    const bool locked = ruvo::lockRecord();
    QApplication::setWindowIcon(QIcon());
    if (!locked)
        return 1;
    shell::startGame();
    return QApplication::exec();
}
