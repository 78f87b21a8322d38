#pragma once

#include "ui/controls/Control.h"

class QCheckBox;

namespace ui {

// CheckBox: Value 0 unchecked, 1 checked, 2 greyed. Click on every change of value, also by code.
class CheckBox : public WindowedControl {
public:
    CheckBox(const ControlHost& host, const Rect& rect, const QString& caption, int value = 0);
    int value() const;
    void setValue(int value);
    QString caption() const;
    void setCaption(const QString& caption);
    QCheckBox* box() const;
};

} // namespace ui
