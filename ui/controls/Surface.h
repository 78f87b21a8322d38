#pragma once

#include <QColor>
#include <QRect>

class QWidget;

namespace ui {

class DrawnControl;
class WindowedControl;

// What a control asks of the surface it lies on, a form's client area. Each control registers as it
// is made, in the order of declaration, which is the order of stacking from the top down.
class Surface {
public:
    // The widget itself: the parent of windowed controls, the palette, font and style of drawn ones.
    virtual QWidget* widget() = 0;
    virtual void add(WindowedControl* control) = 0;
    virtual void add(DrawnControl* control) = 0;
    // The form's colour, which a label takes when it is made.
    virtual QColor backColor() const = 0;

    // A drawn control changed how it looks over the rectangle r (pixels of the client area).
    virtual void repaintRect(const QRect& r) = 0;
    // A drawn control moved from before to after, showed or hid: the pointer may now be over another.
    virtual void controlsMoved(const QRect& before, const QRect& after) = 0;
    virtual void cursorChanged() = 0;

protected:
    ~Surface() = default;
};

// Where a control is made: the form that owns it and the surface it lies on.
class Form;
struct ControlHost {
    Form& form;
    Surface& surface;
};

} // namespace ui
