// The timed maze on the real clock: opens s45, starts it as the pointer does, lets it run and
// reports the game's CPU use and how closely each of its six timers keeps its rate.
// Usage: bench_maze [seconds to measure, at most 45] [still]
// "still" lets the timers tick without running their handlers: the cost of the ticks alone.
// Under valgrind --tool=callgrind the counts are zeroed when measuring starts and dumped when it
// ends, so the last dump holds the instructions of the measured seconds only.
#include "Callgrind.h"
#include "CpuTime.h"
#include "shell/Game.h"
#include "stages/advanced/s45.h"
#include "ui/desktop/QtDesktop.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The first movement of the pointer over "スタート", delivered to the window as the windowing
// system delivers it, so that the form finds what lies under the pointer.
void startMaze(stages::s45& maze) {
    QWindow* window = maze.window()->windowHandle();
    const QPointF at = maze.clientArea()->mapTo(maze.window(), ui::toPixels(maze.Label2->rect()).center());
    QMouseEvent move(QEvent::MouseMove, at, maze.window()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
}

// The paints of the maze's surface while measuring: one a frame.
class FrameCounter : public QObject {
public:
    bool counting = false;
    long long frames = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (counting && event->type() == QEvent::Paint)
            ++frames;
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 45) : 20;
    const bool still = argc > 2 && QByteArray(argv[2]) == "still";
    // The player's desktop, as the game installs it.
    ui::QtDesktop desktop;
    ui::setDesktop(&desktop);
    shell::setUpGame(app);
    // No main window in this run: closing nothing must not end it early.
    ui::forms().onLastUnloaded = nullptr;

    auto& maze = ui::forms().get<stages::s45>();
    maze.show();
    const std::array<ui::Timer*, 6> timers = {maze.Timer1, maze.Timer2, maze.Timer3,
                                              maze.Timer4, maze.Timer5, maze.Timer6};
    FrameCounter frames;
    maze.clientArea()->installEventFilter(&frames);
    // Each timer's ticks while measuring, and when the first and the last came.
    std::array<long long, 6> ticks{};
    std::array<qint64, 6> first{}, last{};
    bool counting = false;
    QElapsedTimer wall;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        auto handler = timers[i]->onTimer;
        timers[i]->onTimer = [handler, still, &ticks, &first, &last, &counting, &wall, i] {
            if (counting) {
                last[i] = wall.nsecsElapsed();
                if (ticks[i]++ == 0)
                    first[i] = last[i];
            }
            if (!still)
                handler();
        };
    }

    bench::CpuTime cpuAtStart;
    QTimer::singleShot(200, Qt::PreciseTimer, &app, [&] {
        startMaze(maze);
        if (maze.caption() != QStringLiteral("残り60秒")) {
            std::fprintf(stderr, "bench_maze: the maze did not start\n");
            QCoreApplication::exit(1);
        }
    });
    // Measure after a second of running, when everything has settled.
    QTimer::singleShot(1200, Qt::PreciseTimer, &app, [&] {
        counting = true;
        frames.counting = true;
        CALLGRIND_ZERO_STATS;
        cpuAtStart = bench::cpuTime();
        wall.start();
    });
    QTimer::singleShot(1200 + seconds * 1000, Qt::PreciseTimer, &app, [&] {
        const double elapsed = wall.nsecsElapsed() / 1e9;
        const bench::CpuTime cpuAtEnd = bench::cpuTime();
        const double user = (cpuAtEnd.user - cpuAtStart.user) / elapsed * 100;
        const double system = (cpuAtEnd.system - cpuAtStart.system) / elapsed * 100;
        const double cpu = user + system;
        CALLGRIND_DUMP_STATS_AT("measured");
        counting = false;
        frames.counting = false;
        std::printf("platform %s, %.1f s of play%s, %.1f frames a second\n",
                    qPrintable(QGuiApplication::platformName()), elapsed,
                    still ? ", timers ticking without their handlers" : "", frames.frames / elapsed);
        std::printf("%-7s %9s %12s %12s %9s\n", "timer", "interval", "expected/s", "measured/s", "off (%)");
        bool ratesKept = true;
        for (std::size_t i = 0; i < timers.size(); ++i) {
            const double expected = 1000.0 / timers[i]->interval();
            // Whole intervals between the first and the last tick: no rounding at the ends.
            const double measured = ticks[i] > 1 ? (ticks[i] - 1) / ((last[i] - first[i]) / 1e9) : 0;
            const double off = (measured - expected) / expected * 100;
            ratesKept = ratesKept && std::abs(off) <= 2.0;
            std::printf("Timer%zu %9d %12.2f %12.2f %+9.2f\n", i + 1, timers[i]->interval(), expected,
                        measured, off);
        }
        std::printf("CPU %.3f %% of one core (user %.3f, system %.3f); rates %s (limit 2 %%)\n", cpu, user,
                    system, ratesKept ? "kept" : "NOT kept");
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
