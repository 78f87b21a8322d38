#include "shell/Game.h"

#include "assets/Pictures.h"
#include "shell/Presents.h"
#include "ui/Forms.h"
#include "ui/Style.h"

#include <QApplication>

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

} // namespace shell
