// The floor under the timed maze's CPU use: a minimal Qt Widgets program that shows an empty window
// of the maze's size and runs six precise timers with the maze's intervals, started together, whose
// handlers do nothing. Whatever the maze uses beyond this is the game's own work.
// Usage: bench_maze_floor [seconds to measure, at most 45]
#include "CpuTime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 45) : 20;
    QWidget window;
    window.resize(478, 302);
    window.show();

    std::vector<std::unique_ptr<QTimer>> timers;
    long long ticks = 0;
    QTimer::singleShot(200, Qt::PreciseTimer, &app, [&] {
        for (int interval : bench::kMazeIntervals) {
            auto& t = timers.emplace_back(std::make_unique<QTimer>());
            t->setTimerType(Qt::PreciseTimer);
            QObject::connect(t.get(), &QTimer::timeout, [&ticks] { ++ticks; });
            t->start(interval);
        }
    });
    bench::CpuTime atStart;
    long long ticksAtStart = 0;
    QElapsedTimer wall;
    QTimer::singleShot(1200, Qt::PreciseTimer, &app, [&] {
        atStart = bench::cpuTime();
        ticksAtStart = ticks;
        wall.start();
    });
    QTimer::singleShot(1200 + seconds * 1000, Qt::PreciseTimer, &app, [&] {
        const double elapsed = wall.nsecsElapsed() / 1e9;
        const bench::CpuTime atEnd = bench::cpuTime();
        std::printf("minimal Qt program, six empty timers, %.1f s, %.1f ticks a second\n", elapsed,
                    (ticks - ticksAtStart) / elapsed);
        bench::printCpu(atStart, atEnd, elapsed);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
