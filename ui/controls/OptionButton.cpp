/*
 * Wraps a radio button that takes a click anywhere on its rectangle; Click comes from the player's
 * clicks and, from code, only when setValue selects it.
 */
#include "ui/controls/OptionButton.h"

#include "ui/controls/WholeRect.h"

#include <QRadioButton>

namespace ui {

OptionButton::OptionButton(const ControlHost& host, const Rect& rect, const QString& caption, bool value)
    : WindowedControl(host, new WholeRect<QRadioButton>(caption, host.surface.widget()), rect) {
    // Set before the signal is connected, so the starting value raises no Click.
    radio()->setChecked(value);
    QObject::connect(radio(), &QRadioButton::clicked, this, [this] { raise(onClick); });
}

QRadioButton* OptionButton::radio() const {
    return static_cast<QRadioButton*>(m_widget);
}

bool OptionButton::value() const {
    return radio()->isChecked();
}

void OptionButton::setValue(bool value) {
    if (value == radio()->isChecked())
        return;
    radio()->setChecked(value);
    // Qt's clicked comes only from the player, so a change made by code raises Click here, and
    // only when the button becomes selected.
    if (value)
        raise(onClick);
}

QString OptionButton::caption() const {
    return radio()->text();
}

void OptionButton::setCaption(const QString& caption) {
    radio()->setText(caption);
}

} // namespace ui
