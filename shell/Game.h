#pragma once

class QApplication;

namespace shell {

// Sets up the look, icons and quitting rule of the game's application object.
void setUpGame(QApplication& app);
// Shows the splash: the program's first window.
void startGame();

} // namespace shell
