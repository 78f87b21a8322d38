#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace ui {

// A menu or menu item. A top-level menu holds items; Visible False on a top-level menu keeps it
// off the menu bar, where it still serves as a pop-up menu.
class Menu {
public:
    Menu(QAction* action, QMenu* submenu);
    ~Menu();

    QString caption() const;
    void setCaption(const QString& caption);
    bool visible() const;
    void setVisible(bool visible);
    bool checked() const;
    void setChecked(bool checked);
    bool enabled() const;
    void setEnabled(bool enabled);
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    Menu* addItem(const QString& caption);
    void addSeparator();
    QAction* action() const { return m_action; }
    QMenu* menu() const { return m_menu; }

    std::function<void()> onClick;
    // Set by the form on its top-level menus: whether the menu bar is needed may have changed.
    std::function<void()> onVisibleChanged;

private:
    QAction* m_action;
    QMenu* m_menu;
    int m_index = -1;
    bool m_checked = false;
    std::vector<std::unique_ptr<Menu>> m_items;
};

} // namespace ui
