#pragma once

#include "ui/controls/Control.h"

class QScrollBar;

namespace ui {

struct ScrollSettings {
    int min = 0;
    int max = 32767;
    int value = 0;
    int smallChange = 1;
    int largeChange = 1;
};

// HScrollBar and VScrollBar. Scroll while the thumb is dragged; Change after an arrow, a click on
// the track, a key, the thumb's release, or a new value set by code.
class ScrollBar : public WindowedControl {
public:
    ScrollBar(const ControlHost& host, const Rect& rect, Qt::Orientation orientation,
              const ScrollSettings& settings);
    int value() const;
    void setValue(int value);
    int min() const;
    int max() const;
    void setMin(int min);
    void setMax(int max);
    QScrollBar* bar() const;

    std::function<void()> onChange;
    std::function<void()> onScroll;

private:
    int m_valueAtPress = 0;
};

} // namespace ui
