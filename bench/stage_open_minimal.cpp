// The yardstick for opening a stage: a minimal Qt Widgets program that hides one window and shows
// one or more new windows where it is told, timed as the game's opening is (OpenTiming.h), then
// discards them, shows the first window again and after a pause does it once more.
// Usage: bench_stage_open_minimal OPENS WxH+X+Y WxH+X+Y [WxH+X+Y ...]
// The first is the hidden window (the main window), the others the windows shown: where the
// pointer rests over them, Qt asks the server about the pointer as it does for the game's.
#include "OpenTiming.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int opens = argc > 1 ? std::atoi(argv[1]) : 0;
    std::vector<QRect> places;
    for (int i = 2; i < argc; ++i) {
        int w = 0, h = 0, x = 0, y = 0;
        if (std::sscanf(argv[i], "%dx%d+%d+%d", &w, &h, &x, &y) == 4 && w > 0 && h > 0)
            places.emplace_back(x, y, w, h);
    }
    if (opens < 1 || places.size() < 2 || int(places.size()) != argc - 2) {
        std::fprintf(stderr, "usage: %s OPENS WxH+X+Y WxH+X+Y [WxH+X+Y ...]\n", argv[0]);
        return 2;
    }
    QWidget first;
    first.setGeometry(places[0]);
    first.show();
    bench::OpenTiming timing;
    std::vector<double> times;
    std::vector<std::unique_ptr<QWidget>> shown;

    std::function<void()> openNext = [&] {
        timing.start();
        first.hide();
        std::vector<const QWidget*> windows;
        for (std::size_t i = 1; i < places.size(); ++i) {
            auto& w = shown.emplace_back(std::make_unique<QWidget>());
            w->setGeometry(places[i]);
            w->show();
            windows.push_back(w.get());
        }
        timing.waitFor(windows, [&](double us) {
            times.push_back(us);
            shown.clear();
            first.show();
            if (int(times.size()) == opens) {
                bench::printTimes("open", times);
                QTimer::singleShot(100, &app, [] { QCoreApplication::exit(0); });
                return;
            }
            QTimer::singleShot(100, &app, openNext);
        });
    };
    QTimer::singleShot(200, &app, openNext);
    return QApplication::exec();
}
