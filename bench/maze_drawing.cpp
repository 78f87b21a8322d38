// The drawing floor under the timed maze: a minimal Qt Widgets program with the maze's six timers
// that at each instant they tick repaints exactly the region the maze repaints then, in the same
// colours (bench/maze-frames.txt, recorded from the maze by bench_maze_frames), and sets the title
// each second as the countdown does. What the maze uses beyond this is not the price of its frames.
// Usage: bench_maze_drawing TABLE [seconds to measure, at most 45]
//        bench_maze_drawing TABLE --count [milliseconds]
// --count paints the table's frames one after the other, without timers, and under valgrind
// --tool=callgrind counts only them: beside bench_maze_frames --count.
// Under valgrind --tool=callgrind the measured seconds are dumped apart, as bench_maze does.
#include "Callgrind.h"
#include "CpuTime.h"
#include "MazeFrames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class MazeFloor : public QWidget {
public:
    explicit MazeFloor(bench::Frames frames) : m_frames(std::move(frames)) {
        // Every pixel of a frame is painted, as the maze's surface paints all of itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(478, 302);
    }
    // The frame of the instant ms, once however many timers tick at it.
    void tick(int ms) {
        const auto it = m_frames.find(ms);
        if (it == m_frames.end() || ms <= m_lastPainted)
            return;
        m_lastPainted = ms;
        m_painting = &it->second;
        repaint(it->second.region);
        m_painting = nullptr;
        ++m_painted;
    }
    long long painted() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!m_painting) {
            p.fillRect(rect(), Qt::black);
            return;
        }
        for (const bench::Fill& f : m_painting->fills)
            p.fillRect(f.rect, QColor(f.rgb));
    }

private:
    bench::Frames m_frames;
    const bench::Frame* m_painting = nullptr;
    int m_lastPainted = 0;
    long long m_painted = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::Frames frames = argc > 1 ? bench::readFrames(QString::fromLocal8Bit(argv[1])) : bench::Frames{};
    if (frames.empty()) {
        std::fprintf(stderr, "usage: %s TABLE [seconds]: no frames read from the table\n", argv[0]);
        return 2;
    }
    const bool counting = argc > 2 && std::strcmp(argv[2], "--count") == 0;
    const int seconds = argc > 2 && !counting ? std::clamp(std::atoi(argv[2]), 1, 45) : 20;
    const int until = counting && argc > 3 ? std::atoi(argv[3]) : 47000;
    std::vector<int> instants;
    for (const auto& [ms, frame] : frames)
        if (ms <= until)
            instants.push_back(ms);
    MazeFloor window(std::move(frames));
    window.show();
    if (counting) {
        QCoreApplication::processEvents();
        CALLGRIND_ZERO_STATS;
        for (int ms : instants)
            window.tick(ms);
        CALLGRIND_DUMP_STATS_AT("measured");
        std::printf("%lld frames in %d ms of the maze\n", window.painted(), until);
        return 0;
    }

    std::vector<std::unique_ptr<QTimer>> timers;
    // Started before the timers, so that no tick comes before its instant on this clock. A tick
    // belongs to the last instant of its timer's that has come: a tick that comes late is not
    // taken for the one before, and a missed one (Qt skips ticks that fell behind) moves nothing.
    QElapsedTimer sinceStart;
    QTimer::singleShot(200, Qt::PreciseTimer, &app, [&] {
        sinceStart.start();
        for (int interval : bench::kMazeIntervals) {
            auto& t = timers.emplace_back(std::make_unique<QTimer>());
            t->setTimerType(Qt::PreciseTimer);
            QObject::connect(t.get(), &QTimer::timeout, [&window, &sinceStart, interval] {
                const int ms = int(sinceStart.elapsed() / interval * interval);
                window.tick(ms);
                if (interval == 1000)
                    window.setWindowTitle(QStringLiteral("残り%1秒").arg(60 - ms / 1000));
            });
            t->start(interval);
        }
        window.setWindowTitle(QStringLiteral("残り60秒"));
    });
    bench::CpuTime atStart;
    long long paintedAtStart = 0;
    QElapsedTimer wall;
    QTimer::singleShot(1200, Qt::PreciseTimer, &app, [&] {
        CALLGRIND_ZERO_STATS;
        atStart = bench::cpuTime();
        paintedAtStart = window.painted();
        wall.start();
    });
    QTimer::singleShot(1200 + seconds * 1000, Qt::PreciseTimer, &app, [&] {
        const double elapsed = wall.nsecsElapsed() / 1e9;
        const bench::CpuTime atEnd = bench::cpuTime();
        CALLGRIND_DUMP_STATS_AT("measured");
        std::printf("drawing floor, the maze's frames on six timers, %.1f s, %.1f frames a second\n", elapsed,
                    (window.painted() - paintedAtStart) / elapsed);
        bench::printCpu(atStart, atEnd, elapsed);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
