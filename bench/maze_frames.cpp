// Records the frames of the timed maze for its drawing floor (bench_maze_drawing): plays s45 on a
// manual clock from its start, millisecond by millisecond, and at each instant at which its timers
// tick writes the region the maze paints and that region's pixels as solid rectangles of colour.
// Usage: bench_maze_frames TABLE [milliseconds from the start, 47000 unless told]
//        bench_maze_frames --count [milliseconds]
// --count writes no table: it plays the same instants, each painted, and under valgrind
// --tool=callgrind counts only them: the maze's work for its frames, the same on any machine, to
// set beside bench_maze_drawing --count.
#include "Callgrind.h"
#include "CpuTime.h"
#include "MazeFrames.h"
#include "shell/Game.h"
#include "stages/advanced/s45.h"
#include "ui/base/Clock.h"
#include "ui/desktop/QtDesktop.h"
#include "ui/form/Forms.h"
#include "ui/surface/ClientArea.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTextStream>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The region of every paint of the client area since it was last taken.
class PaintedRegion : public QObject {
public:
    QRegion take() { return std::exchange(m_region, QRegion()); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion m_region;
};

// The pixels of r as rectangles of one colour: runs along each line, a run continued downwards
// while the lines below repeat it.
std::vector<bench::Fill> solidRects(const QImage& image, const QRect& r) {
    std::vector<bench::Fill> done, open;
    for (int y = r.top(); y <= r.bottom() + 1; ++y) {
        std::vector<bench::Fill> line;
        for (int x = r.left(); y <= r.bottom() && x <= r.right();) {
            const QRgb rgb = image.pixel(x, y) & 0xffffff;
            int end = x + 1;
            while (end <= r.right() && (image.pixel(end, y) & 0xffffff) == rgb)
                ++end;
            line.push_back({QRect(x, y, end - x, 1), rgb});
            x = end;
        }
        std::vector<bench::Fill> next;
        for (bench::Fill& run : line) {
            auto above = std::find_if(open.begin(), open.end(), [&](const bench::Fill& f) {
                return f.rgb == run.rgb && f.rect.left() == run.rect.left() &&
                       f.rect.right() == run.rect.right();
            });
            if (above != open.end()) {
                above->rect.setBottom(y);
                next.push_back(*above);
                open.erase(above);
            } else {
                next.push_back(run);
            }
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    return done;
}

// The paints of the surface, counted and nothing more.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s TABLE|--count [milliseconds]\n", argv[0]);
        return 2;
    }
    const bool counting = std::strcmp(argv[1], "--count") == 0;
    QFile table(QString::fromLocal8Bit(argv[1]));
    if (!counting && !table.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "bench_maze_frames: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&table);
    // Enough for the longest run bench_maze measures: a second to settle and 45 s.
    const int until = argc > 2 ? std::atoi(argv[2]) : 47000;
    ui::ManualClock clock;
    ui::setClock(&clock);
    // The player's desktop, as the game installs it.
    ui::QtDesktop desktop;
    ui::setDesktop(&desktop);
    shell::setUpGame(app);
    ui::forms().onLastUnloaded = nullptr;

    auto& maze = ui::forms().get<stages::s45>();
    maze.show();
    QCoreApplication::processEvents();
    ui::ClientArea* area = maze.clientArea();
    PaintedRegion painted;
    PaintCount paintCount;
    area->installEventFilter(counting ? static_cast<QObject*>(&paintCount) : &painted);

    // Started as the pointer starts it, over "スタート".
    const QPointF at = area->mapTo(maze.window(), ui::toPixels(maze.Label2->rect()).center());
    QMouseEvent move(QEvent::MouseMove, at, maze.window()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(maze.window()->windowHandle(), &move);
    QCoreApplication::processEvents();
    if (maze.caption() != QStringLiteral("残り60秒")) {
        std::fprintf(stderr, "bench_maze_frames: the maze did not start\n");
        return 1;
    }
    painted.take();

    if (counting) {
        paintCount.paints = 0;
        CALLGRIND_ZERO_STATS;
        for (int ms = 1; ms <= until; ++ms) {
            if (std::none_of(std::begin(bench::kMazeIntervals), std::end(bench::kMazeIntervals),
                             [ms](int interval) { return ms % interval == 0; }))
                continue;
            clock.advance(ms - clock.now());
            area->paintChanges();
        }
        CALLGRIND_DUMP_STATS_AT("measured");
        std::printf("%d frames in %d ms of the maze\n", paintCount.paints, until);
        return 0;
    }

    out << "# The timed maze's frames, recorded by bench_maze_frames: ms|region|fills\n";
    int frames = 0;
    for (int ms = 1; ms <= until; ++ms) {
        clock.advance(1);
        area->paintChanges();
        const QRegion region = painted.take();
        if (region.isEmpty())
            continue;
        const QImage image = area->grab().toImage();
        painted.take(); // the grab's own paint
        bench::Frame frame{region, {}};
        for (const QRect& r : region) {
            const auto fills = solidRects(image, r);
            frame.fills.insert(frame.fills.end(), fills.begin(), fills.end());
        }
        out << bench::frameLine(ms, frame) << '\n';
        ++frames;
    }
    out.flush();
    if (out.status() != QTextStream::Ok || !table.flush()) {
        std::fprintf(stderr, "bench_maze_frames: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%d frames in %d ms of the maze\n", frames, until);
    return 0;
}
