#pragma once

// The clock both start-up programs read: from the moment the launcher was about to exec them
// (RUVO_BENCH_START_NS, CLOCK_MONOTONIC) to the end of the first paint of any window. Prints the
// microseconds and ends the program.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {

inline long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()) {
            m_seen = true;
            // Runs once the repaint that delivers this event has painted and flushed the window.
            QTimer::singleShot(0, this, [] {
                const char* start = std::getenv("RUVO_BENCH_START_NS");
                const long long us = start ? (monotonicNs() - std::atoll(start)) / 1000 : -1;
                std::printf("%lld\n", us);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace bench
