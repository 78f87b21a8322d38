#pragma once

#include "ui/controls/Control.h"

class QRadioButton;

namespace ui {

// OptionButton: one group per form. Click when it becomes selected, by the player or by code.
class OptionButton : public WindowedControl {
public:
    OptionButton(const ControlHost& host, const Rect& rect, const QString& caption, bool value = false);
    bool value() const;
    void setValue(bool value);
    QString caption() const;
    void setCaption(const QString& caption);
    QRadioButton* radio() const;
};

} // namespace ui
