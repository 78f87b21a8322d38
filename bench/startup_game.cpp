// Starts the game as the player does (app/main.cpp) and stops at the first paint of its first
// window, the splash.
#include "FirstPaint.h"
#include "shell/Game.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    bench::FirstPaint firstPaint;
    // The splash is shown but not yet painted: painting waits for the event loop.
    return shell::runGame(argc, argv,
                          [&firstPaint] { QCoreApplication::instance()->installEventFilter(&firstPaint); });
}
