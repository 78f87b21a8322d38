#pragma once

#include "ui/controls/Control.h"

#include <QPixmap>

class QPushButton;

namespace ui {

// CommandButton. A graphical button (Style 1) shows its picture, greyed while disabled.
class Button : public WindowedControl {
public:
    Button(const ControlHost& host, const Rect& rect, const QString& caption);
    QString caption() const;
    void setCaption(const QString& caption);
    void setPicture(const QPixmap& picture);
    bool fontBold() const;
    void setFontBold(bool bold);
    void setFont(const QFont& font);
    // Presses the button as the player would, raising Click.
    void press();
    QPushButton* button() const;
};

} // namespace ui
