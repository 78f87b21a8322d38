#pragma once

#include <functional>

class QApplication;

namespace shell {

// Sets up the look, icons and quitting rule of the game's application object.
void setUpGame(QApplication& app);
// Shows the splash: the program's first window.
void startGame();
// The program's whole run: the application with the game's look, the player's desktop, the splash
// and the event loop, to an end in which the desktop goes before the application it needs.
// afterStart runs once the splash is up (a way in for a program that plays the game itself).
int runGame(int& argc, char** argv, const std::function<void()>& afterStart = {});

} // namespace shell
