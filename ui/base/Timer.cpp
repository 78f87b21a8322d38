#include "ui/base/Timer.h"

namespace ui {

Timer::Timer(int intervalMs, bool enabled)
    : m_timer(clock().createTimer()), m_interval(intervalMs), m_enabled(enabled) {
    m_timer->onTimeout = [this] {
        if (onTimer && !m_dead) {
            auto handler = onTimer;
            handler();
        }
    };
    restart();
}

Timer::~Timer() = default;

void Timer::setInterval(int intervalMs) {
    // The same interval again leaves the running one alone: handlers set it on every scroll.
    if (intervalMs == m_interval)
        return;
    m_interval = intervalMs;
    restart();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    restart();
}

void Timer::kill() {
    m_dead = true;
    m_timer->stop();
}

void Timer::restart() {
    if (m_enabled && m_interval > 0 && !m_dead)
        m_timer->start(m_interval);
    else
        m_timer->stop();
}

} // namespace ui
