/*
 * Wraps a QScrollBar: dragging the thumb raises Scroll at each step and one Change on release if
 * the value moved, while arrows, track clicks and setValue raise Change directly.
 */
#include "ui/controls/ScrollBar.h"

#include <QScrollBar>

namespace ui {

ScrollBar::ScrollBar(const ControlHost& host, const Rect& rect, Qt::Orientation orientation,
                     const ScrollSettings& s)
    : WindowedControl(host, new QScrollBar(orientation, host.surface.widget()), rect) {
    QScrollBar* b = bar();
    // The range goes in before the value, or Qt clamps the value to its default range: with a
    // range of 0 to 1000 and a value of 500, setting the value first would leave it at 99.
    b->setRange(s.min, s.max);
    b->setValue(s.value);
    b->setSingleStep(s.smallChange);
    b->setPageStep(s.largeChange);
    // Takes the focus both from Tab and from clicks, so the keyboard can move the bar.
    b->setFocusPolicy(Qt::StrongFocus);
    // Right and Down raise the value, Left and Up lower it.
    if (orientation == Qt::Horizontal)
        b->setInvertedControls(false);
    b->setContextMenuPolicy(Qt::NoContextMenu);
    QObject::connect(b, &QScrollBar::sliderPressed, this, [this] { m_valueAtPress = bar()->value(); });
    QObject::connect(b, &QScrollBar::valueChanged, this,
                     [this] { raise(bar()->isSliderDown() ? onScroll : onChange); });
    QObject::connect(b, &QScrollBar::sliderReleased, this, [this] {
        // Pressed at 10 and released at 40 gives one Change; dragged out and back to 10, it gives
        // none.
        if (bar()->value() != m_valueAtPress)
            raise(onChange);
    });
}

QScrollBar* ScrollBar::bar() const {
    return static_cast<QScrollBar*>(m_widget);
}

int ScrollBar::value() const {
    return bar()->value();
}

void ScrollBar::setValue(int value) {
    bar()->setValue(value);
}

int ScrollBar::min() const {
    return bar()->minimum();
}

int ScrollBar::max() const {
    return bar()->maximum();
}

void ScrollBar::setMin(int min) {
    bar()->setMinimum(min);
}

void ScrollBar::setMax(int max) {
    bar()->setMaximum(max);
}

} // namespace ui
