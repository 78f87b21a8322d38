#pragma once

// The clock of the stage-opening benchmarks: from just before an action to the moment the event
// loop is about to sleep after every window the action showed has had its first paint, by which
// time each frame has been painted and handed to the windowing system.
// With RUVO_BENCH_XMARK set (a run under xtrace), on xcb each timed action is bracketed by two
// InternAtom requests for RUVO_BENCH_BEGIN and RUVO_BENCH_END, so that a trace shows which of its
// requests the action made. Under valgrind --tool=callgrind --collect-atstart=no only the timed
// actions are counted.
#include "Callgrind.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define RUVO_BENCH_XCB 1
#endif

namespace bench {

// A request that waits for its reply, with a name a trace can be searched for.
inline void markX11(const char* name) {
#ifdef RUVO_BENCH_XCB
    static const bool marking = std::getenv("RUVO_BENCH_XMARK") != nullptr;
    if (!marking)
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    std::free(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
#else
    (void)name;
#endif
}

class OpenTiming : public QObject {
public:
    OpenTiming() {
        QCoreApplication::instance()->installEventFilter(this);
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                         [this] { sleeping(); });
    }

    void start() {
        markX11("RUVO_BENCH_BEGIN");
        m_painted.clear();
        m_waiting.clear();
        m_done = nullptr;
        m_timing = true;
        CALLGRIND_TOGGLE_COLLECT;
        m_clock.start();
    }
    // The windows the action showed; done receives the microseconds once all have painted.
    void waitFor(std::vector<const QWidget*> windows, std::function<void(double)> done) {
        m_waiting = std::move(windows);
        m_done = std::move(done);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_timing && event->type() == QEvent::Paint && watched->isWidgetType())
            m_painted.insert(static_cast<QWidget*>(watched)->window());
        return false;
    }

private:
    void sleeping() {
        if (!m_timing || !m_done)
            return;
        for (const QWidget* w : m_waiting)
            if (!m_painted.count(w))
                return;
        const double us = m_clock.nsecsElapsed() / 1e3;
        CALLGRIND_TOGGLE_COLLECT;
        m_timing = false;
        markX11("RUVO_BENCH_END");
        std::exchange(m_done, nullptr)(us);
    }

    QElapsedTimer m_clock;
    bool m_timing = false;
    std::set<const QWidget*> m_painted;
    std::vector<const QWidget*> m_waiting;
    std::function<void(double)> m_done;
};

// What the benchmark programs print: each action's microseconds, the first one apart.
inline void printTimes(const char* what, const std::vector<double>& us) {
    std::printf("%s", what);
    for (double t : us)
        std::printf(" %.0f", t);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace bench
