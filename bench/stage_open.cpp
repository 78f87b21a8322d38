// Opening a stage as the player does: the main window's stage button is pressed (its real click
// handler: hide the main window, show the stage, count the try and save the record) and the clock
// runs until the stage's windows have painted their first frames (OpenTiming.h). Then the stage is
// closed, the main window is back, and after a pause the next opening is timed.
// "s61start" opens the final's hub untimed and times its スタート, which shows two windows.
// Usage: bench_stage_open s11|s45|s61|s61start OPENS
// Prints where the main window and the windows shown lie, for the minimal program beside it, then the
// microseconds of each opening, the first (in a fresh process) first, and of a save of the record alone made
// between openings: the part of an opening spent in the save its handler makes.
#include "OpenTiming.h"
#include "core/ruvo.h"
#include "shell/Game.h"
#include "shell/MainForm.h"
#include "stages/final/s61.h"
#include "ui/desktop/QtDesktop.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Case {
    const char* name;
    int level;
    int button;
    const char* closes; // the form whose unloading closes what was opened
};

constexpr Case kCases[] = {
    {"s11", 1, 1, "s11"},
    {"s45", 4, 5, "s45"},
    {"s61", 6, 1, "s61"},
    {"s61start", 6, 1, "s61time"},
};

// Every level open and enough stages cleared for every button; nothing else.
QByteArray openRecord() {
    QByteArray out = "ruvo110\r\n";
    for (int cell = 0; cell < 26; ++cell)
        out += "0\r\nFalse\r\n0\r\n";
    return out + "6\r\n25\r\n";
}

std::vector<const QWidget*> shownBesides(const QWidget* main) {
    std::vector<const QWidget*> shown;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && w->windowType() != Qt::ToolTip)
            shown.push_back(w);
    return shown;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The player's desktop, as the game installs it.
    ui::QtDesktop desktop;
    ui::setDesktop(&desktop);
    const Case* c = nullptr;
    for (const Case& k : kCases)
        if (argc > 1 && std::strcmp(argv[1], k.name) == 0)
            c = &k;
    const int opens = argc > 2 ? std::atoi(argv[2]) : 0;
    if (!c || opens < 1) {
        std::fprintf(stderr, "usage: %s s11|s45|s61|s61start OPENS\n", argv[0]);
        return 2;
    }
    QTemporaryDir dir;
    QFile record(dir.filePath(QStringLiteral("data.dat")));
    if (!dir.isValid() || !record.open(QIODevice::WriteOnly) || record.write(openRecord()) < 0)
        return 1;
    record.close();
    ruvo::setAppDir(dir.path());
    shell::setUpGame(app);
    ui::forms().onLastUnloaded = nullptr;

    auto& main = ui::forms().get<shell::MainForm>();
    main.show();
    main.Combo1->setListIndex(c->level - 1);
    const std::vector<ui::Button*> buttons = {main.Command1, main.Command2, main.Command3, main.Command4,
                                              main.Command5};
    bench::OpenTiming timing;
    std::vector<double> times, saves;
    bool placesPrinted = false;

    std::function<void()> openNext;
    const auto opened = [&](double us) {
        times.push_back(us);
        if (!placesPrinted) {
            placesPrinted = true;
            const auto place = [](const QWidget* w) {
                const QRect g = w->geometry();
                std::printf(" %dx%d+%d+%d", g.width(), g.height(), g.x(), g.y());
            };
            std::printf("windows");
            place(main.window());
            for (const QWidget* w : shownBesides(main.window()))
                place(w);
            std::printf("\n");
        }
        if (ui::Form* f = ui::forms().find(QString::fromLatin1(c->closes)))
            f->unload();
        QElapsedTimer save;
        save.start();
        ruvo::SaveData();
        saves.push_back(save.nsecsElapsed() / 1e3);
        if (int(times.size()) == opens) {
            bench::printTimes("open", times);
            bench::printTimes("save", saves);
            QTimer::singleShot(100, &app, [] { QCoreApplication::exit(0); });
            return;
        }
        QTimer::singleShot(100, &app, openNext);
    };
    const auto timedOpen = [&](const std::function<void()>& action) {
        timing.start();
        action();
        timing.waitFor(shownBesides(main.window()), opened);
    };
    openNext = [&] {
        if (std::strcmp(c->name, "s61start") != 0)
            return timedOpen([&] { buttons[c->button - 1]->press(); });
        // The hub first, untimed; its スタート is what is timed.
        buttons[0]->press();
        QTimer::singleShot(100, &app,
                           [&] { timedOpen([] { ui::forms().get<stages::s61>().Command1->press(); }); });
    };
    QTimer::singleShot(200, &app, openNext);
    return QApplication::exec();
}
