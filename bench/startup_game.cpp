// Starts the game as the player does (app/main.cpp) and stops at the first paint of its first
// window, the splash.
#include "FirstPaint.h"
#include "shell/Game.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    shell::setUpGame(app);
    shell::startGame();
    return QApplication::exec();
}
