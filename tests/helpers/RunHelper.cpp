// The program run as a player runs it, from the splash to the exit command, through a sound and
// the help:
//
//   ruvo_run_helper <dir>   keeps data.dat in dir and takes the help and the sounds from there;
//                           the sound module is the one beside the helper, as beside the program
//
// The player's steps come by the event loop, one after another; the exit comes while the sound
// is still playing.
#include "core/ruvo.h"
#include "shell/Game.h"
#include "shell/MainForm.h"
#include "shell/Presents.h"
#include "ui/desktop/Desktop.h"
#include "ui/form/Forms.h"

#include <QString>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ruvo_run_helper <dir>\n");
        return 2;
    }
    // Before the run, which locks the record in the program directory.
    ruvo::setAppDir(QString::fromLocal8Bit(argv[1]));
    return shell::runGame(argc, argv, [] {
        QTimer::singleShot(0, [] {
            ui::forms().find<shell::PRESENTS>()->unload(); // a click on the splash
            auto* main = ui::forms().find<shell::MainForm>();
            ui::desktop().playSound(ruvo::gameFile(u"beep1.wav"_s));
            main->mnuMokuji->onClick();
            QTimer::singleShot(0, main, [main] { main->mnuExit->onClick(); });
        });
    });
}
