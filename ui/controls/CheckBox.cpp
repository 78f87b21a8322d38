/*
 * Wraps a check box that takes a click anywhere on its rectangle, and maps Qt's three check states
 * onto Value 0, 1 and 2; every change of state raises Click.
 */
#include "ui/controls/CheckBox.h"

#include "ui/controls/WholeRect.h"

#include <QCheckBox>

namespace ui {

CheckBox::CheckBox(const ControlHost& host, const Rect& rect, const QString& caption, int value)
    : WindowedControl(host, new WholeRect<QCheckBox>(caption, host.surface.widget()), rect) {
    // Set before the signal is connected, so the starting value raises no Click.
    setValue(value);
    QObject::connect(box(), &QCheckBox::stateChanged, this, [this] { raise(onClick); });
}

QCheckBox* CheckBox::box() const {
    return static_cast<QCheckBox*>(m_widget);
}

int CheckBox::value() const {
    switch (box()->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBox::setValue(int value) {
    // Qt holds the partial state only in a tristate box; once a 2 has turned tristate on, it stays
    // on, and the player's clicks then cycle through all three states.
    if (value == 2)
        box()->setTristate(true);
    box()->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

QString CheckBox::caption() const {
    return box()->text();
}

void CheckBox::setCaption(const QString& caption) {
    box()->setText(caption);
}

} // namespace ui
