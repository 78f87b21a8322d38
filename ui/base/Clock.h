#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace ui {

// A repeating timer owned by a clock. start() begins a fresh interval.
class ClockTimer {
public:
    virtual ~ClockTimer() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    std::function<void()> onTimeout;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<ClockTimer> createTimer() = 0;
};

// Real time: QTimer with Qt::PreciseTimer.
class QtClock : public Clock {
public:
    std::unique_ptr<ClockTimer> createTimer() override;
};

// Test time: nothing happens until advance(), which fires every due tick in time order.
class ManualClock : public Clock {
public:
    ManualClock();
    ~ManualClock() override;
    std::unique_ptr<ClockTimer> createTimer() override;
    void advance(long long ms);
    long long now() const { return m_now; }

private:
    class Timer;
    friend class Timer;
    long long m_now = 0;
    long long m_nextSerial = 0;
    std::vector<Timer*> m_timers;
};

Clock& clock();
// Installs the clock used by timers created from now on; returns the previous one. Not owned.
Clock* setClock(Clock* c);

} // namespace ui
