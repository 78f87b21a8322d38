#pragma once

#include "ui/base/Clock.h"

#include <QString>

#include <functional>
#include <memory>

namespace ui {

// Timer control: while enabled with an interval above 0, Timer comes every interval ms.
// Enabling it or setting a different interval starts a fresh interval; the same interval
// again changes nothing.
class Timer {
public:
    Timer(int intervalMs, bool enabled);
    ~Timer();

    int interval() const { return m_interval; }
    void setInterval(int intervalMs);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    // Stops for good: the form is unloading.
    void kill();

    std::function<void()> onTimer;

private:
    void restart();

    std::unique_ptr<ClockTimer> m_timer;
    int m_interval;
    bool m_enabled;
    bool m_dead = false;
    QString m_tag;
};

} // namespace ui
