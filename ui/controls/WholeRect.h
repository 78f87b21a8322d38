#pragma once

#include <QPoint>

namespace ui {

// A check box or option button that takes a click anywhere on its rectangle, not only on its mark
// and its text.
template <class QtButton> class WholeRect : public QtButton {
public:
    using QtButton::QtButton;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

} // namespace ui
