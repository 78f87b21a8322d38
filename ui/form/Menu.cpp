/*
 * Wraps a QAction, plus a QMenu for a top-level menu. Only items made without a submenu, as
 * addItem makes them, answer clicks. m_checked holds the check state the game set, and a click
 * never changes it. Each item is owned by the menu that added it.
 */
#include "ui/form/Menu.h"

#include <QAction>
#include <QMenu>

namespace ui {

Menu::Menu(QAction* action, QMenu* submenu) : m_action(action), m_menu(submenu) {
    if (!m_menu) {
        QObject::connect(m_action, &QAction::triggered, m_action, [this] {
            // Only the game's code moves a check mark; Qt's own toggle is undone.
            if (m_action->isCheckable())
                m_action->setChecked(m_checked);
            if (onClick) {
                // A copy is called, so a handler that replaces onClick does not destroy itself
                // mid-call.
                auto handler = onClick;
                handler();
            }
        });
    }
}

Menu::~Menu() = default;

QString Menu::caption() const {
    return m_action->text();
}

void Menu::setCaption(const QString& caption) {
    m_action->setText(caption);
}

bool Menu::visible() const {
    return m_action->isVisible();
}

void Menu::setVisible(bool visible) {
    // The early return means onVisibleChanged fires only on a real change.
    if (visible == m_action->isVisible())
        return;
    m_action->setVisible(visible);
    if (onVisibleChanged)
        onVisibleChanged();
}

bool Menu::checked() const {
    return m_checked;
}

void Menu::setChecked(bool checked) {
    m_checked = checked;
    // An item becomes checkable only the first time its check is set, so until then it shows no
    // check mark.
    m_action->setCheckable(true);
    m_action->setChecked(checked);
}

bool Menu::enabled() const {
    return m_action->isEnabled();
}

void Menu::setEnabled(bool enabled) {
    m_action->setEnabled(enabled);
}

Menu* Menu::addItem(const QString& caption) {
    QAction* action = m_menu->addAction(caption);
    m_items.push_back(std::make_unique<Menu>(action, nullptr));
    return m_items.back().get();
}

void Menu::addSeparator() {
    m_menu->addSeparator();
}

} // namespace ui
