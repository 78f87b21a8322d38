#include "shell/Game.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "shell/Presents.h"
#include "ui/desktop/QtDesktop.h"
#include "ui/form/Forms.h"
#include "ui/look/Style.h"

#include <QApplication>
#include <QIcon>

namespace shell {

void setUpGame(QApplication& app) {
    ui::applyLook(app);
    ui::setDefaultFormIcon(pictures::icon(pictures::Picture::WindowIcon));
    // The program ends when the last form unloads, not when the last window hides.
    app.setQuitOnLastWindowClosed(false);
    ui::forms().onLastUnloaded = [] { QCoreApplication::quit(); };
}

void startGame() {
    ui::forms().get<PRESENTS>().show();
}

int runGame(int& argc, char** argv, const std::function<void()>& afterStart) {
    QApplication app(argc, argv);
    // Declared after the application, so it ends first: the sound player it holds is made of Qt
    // Multimedia objects, which need the application to end cleanly.
    ui::QtDesktop desktop;
    ui::Desktop* const previous = ui::setDesktop(&desktop);
    setUpGame(app);
    // A second copy on the same record would overwrite the first one's progress with its own: it
    // says so and ends before its splash shows. No window is there yet to lend that box the game's
    // icon, so the application lends it; drawn only if the box shows.
    QApplication::setWindowIcon(pictures::icon(pictures::Picture::WindowIcon));
    const bool locked = ruvo::lockRecord();
    QApplication::setWindowIcon(QIcon());
    if (!locked) {
        ui::setDesktop(previous);
        return 1;
    }
    startGame();
    if (afterStart)
        afterStart();
    const int code = QApplication::exec();
    ui::setDesktop(previous);
    return code;
}

} // namespace shell
