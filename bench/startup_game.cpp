// Starts the game as the player does and quits once the splash has been shown and painted: the
// zero timer runs after the expose and paint events that showing the window queued. exit(), not
// quit(): quit() would close the splash, which gives way to the main window.
#include "shell/Game.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    shell::setUpGame(app);
    shell::startGame();
    QTimer::singleShot(0, &app, [] {
        QCoreApplication::processEvents();
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
