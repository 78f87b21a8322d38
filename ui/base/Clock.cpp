/*
 * Supplies the clock that timers are made from. The default is a real clock built on QTimer, and
 * setClock can swap in a ManualClock whose time moves only in advance(). Manual timers register
 * with their clock when constructed and unregister when destroyed, and a clock destroyed first
 * detaches them. advance fires due ticks one at a time in time order and reschedules each by its
 * interval, so a 100 ms timer advanced by 250 ms fires at 100 and at 200.
 */
#include "ui/base/Clock.h"

#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

class QtClockTimer : public ClockTimer {
public:
    QtClockTimer() {
        m_timer.setTimerType(Qt::PreciseTimer);
        // The slot reads onTimeout at each tick, so the handler can be set or changed after start.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (onTimeout)
                onTimeout();
        });
    }
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

QtClock g_qtClock;
Clock* g_clock = &g_qtClock;

} // namespace

std::unique_ptr<ClockTimer> QtClock::createTimer() {
    return std::make_unique<QtClockTimer>();
}

class ManualClock::Timer : public ClockTimer {
public:
    explicit Timer(ManualClock* clock) : m_clock(clock) { m_clock->m_timers.push_back(this); }
    ~Timer() override {
        if (m_clock)
            std::erase(m_clock->m_timers, this);
    }
    void start(int intervalMs) override {
        m_interval = intervalMs;
        m_due = m_clock ? m_clock->m_now + intervalMs : 0;
        m_serial = m_clock ? m_clock->m_nextSerial++ : 0;
        // A zero or negative interval leaves the timer stopped, so advance cannot loop forever on
        // a timer that is due again at the same time.
        m_running = intervalMs > 0;
    }
    void stop() override { m_running = false; }

    ManualClock* m_clock;
    int m_interval = 0;
    long long m_due = 0;
    long long m_serial = 0;
    bool m_running = false;
};

ManualClock::ManualClock() = default;

ManualClock::~ManualClock() {
    for (Timer* t : m_timers)
        t->m_clock = nullptr;
}

std::unique_ptr<ClockTimer> ManualClock::createTimer() {
    return std::make_unique<Timer>(this);
}

void ManualClock::advance(long long ms) {
    const long long target = m_now + ms;
    for (;;) {
        // The earliest due tick; among equals, the timer started first.
        Timer* next = nullptr;
        for (Timer* t : m_timers) {
            if (!t->m_running || t->m_due > target)
                continue;
            if (!next || t->m_due < next->m_due || (t->m_due == next->m_due && t->m_serial < next->m_serial))
                next = t;
        }
        if (!next)
            break;
        m_now = next->m_due;
        next->m_due += next->m_interval;
        if (next->onTimeout) {
            auto fire = next->onTimeout; // the handler may delete the timer
            fire();
        }
    }
    // Time ends at the target even when the last tick came earlier.
    m_now = target;
}

Clock& clock() {
    return *g_clock;
}

Clock* setClock(Clock* c) {
    Clock* previous = g_clock;
    // Passing null restores the real clock.
    g_clock = c ? c : &g_qtClock;
    return previous;
}

} // namespace ui
