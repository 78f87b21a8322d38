#include "ui/controls/ComboBox.h"

#include <QComboBox>

namespace ui {

ComboBox::ComboBox(const ControlHost& host, const Rect& rect, const QStringList& items)
    : WindowedControl(host, new QComboBox(host.surface.widget()), rect) {
    for (const QString& item : items)
        addItem(item);
    // A pick from the list is a Click even when it picks the entry already shown.
    QObject::connect(combo(), &QComboBox::activated, this, [this] {
        if (!m_silent)
            raise(onClick);
    });
}

QComboBox* ComboBox::combo() const {
    return static_cast<QComboBox*>(m_widget);
}

int ComboBox::listIndex() const {
    return combo()->currentIndex();
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= combo()->count() || index == combo()->currentIndex())
        return;
    combo()->setCurrentIndex(index);
    raise(onClick);
}

int ComboBox::listCount() const {
    return combo()->count();
}

QString ComboBox::list(int index) const {
    return combo()->itemText(index);
}

QString ComboBox::text() const {
    return combo()->currentIndex() < 0 ? QString() : combo()->currentText();
}

void ComboBox::addItem(const QString& item) {
    // Qt selects the first entry added to an empty list; a drop-down list does not.
    const int before = combo()->currentIndex();
    m_silent = true;
    combo()->addItem(item);
    if (before == -1)
        combo()->setCurrentIndex(-1);
    m_silent = false;
}

void ComboBox::clear() {
    m_silent = true;
    combo()->clear();
    m_silent = false;
}

} // namespace ui
