/*
 * Wraps a QPushButton as a windowed control: Qt's clicked signal raises Click, and press lets code
 * push the button the way the player would.
 */
#include "ui/controls/Button.h"

#include <QPushButton>

namespace ui {

Button::Button(const ControlHost& host, const Rect& rect, const QString& caption)
    : WindowedControl(host, new QPushButton(caption, host.surface.widget()), rect) {
    // Not an auto-default button, so taking the focus does not make it the button that Enter
    // presses.
    button()->setAutoDefault(false);
    QObject::connect(button(), &QPushButton::clicked, this, [this] { raise(onClick); });
}

QPushButton* Button::button() const {
    return static_cast<QPushButton*>(m_widget);
}

QString Button::caption() const {
    return button()->text();
}

void Button::setCaption(const QString& caption) {
    button()->setText(caption);
}

void Button::setPicture(const QPixmap& picture) {
    button()->setIcon(QIcon(picture));
    // Sizes the icon by the pixmap's device-independent size, so a high-density picture shows at
    // its logical size rather than at its pixel count.
    button()->setIconSize(picture.deviceIndependentSize().toSize());
}

bool Button::fontBold() const {
    return button()->font().bold();
}

void Button::setFontBold(bool bold) {
    QFont f = button()->font();
    f.setBold(bold);
    button()->setFont(f);
}

void Button::setFont(const QFont& font) {
    button()->setFont(font);
}

void Button::press() {
    // A hidden or disabled button is one the player could not press, so pressing it from code does
    // nothing.
    if (enabled() && visible())
        button()->click();
}

} // namespace ui
