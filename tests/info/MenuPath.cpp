/*
 * Drives menus with real mouse events sent to window handles: clickTitle opens a top menu by
 * clicking its title in the form's menu bar, pointAt then rests the pointer on an item, and
 * clickItem clicks that item while the menu is still open. titleOpensMenu reports whether a title
 * click still opens its menu, closing the menu again if it opened.
 */
#include "MenuPath.h"

#include "GameFixture.h"

#include "ui/form/Form.h"
#include "ui/form/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

namespace menupath {

namespace {

QPoint itemCentre(ui::Menu* top, ui::Menu* item) {
    // The item's centre within the open popup, in the popup's own coordinates.
    return top->menu()->actionGeometry(item->action()).center();
}

void clickTitle(ui::Form& form, ui::Menu* top) {
    auto* bar = form.window()->findChild<QMenuBar*>();
    QVERIFY(bar);
    const QRect title = bar->actionGeometry(top->action());
    QVERIFY(title.isValid());
    // The title's centre is mapped from the bar to the window, since the events go to the
    // top-level window handle.
    const QPoint at = bar->mapTo(form.window(), title.center());
    QWindow* w = form.window()->windowHandle();
    QVERIFY(w);
    QTest::mouseMove(w, at);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

} // namespace

void pointAt(ui::Form& form, ui::Menu* top, ui::Menu* item) {
    clickTitle(form, top);
    QMenu* menu = top->menu();
    QVERIFY(menu->isVisible());
    QVERIFY(item->visible());
    QTest::mouseMove(menu->windowHandle(), itemCentre(top, item));
}

void clickItem(ui::Menu* top, ui::Menu* item) {
    QMenu* menu = top->menu();
    QVERIFY(menu->isVisible());
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, itemCentre(top, item));
}

bool titleOpensMenu(ui::Form& form, ui::Menu* top) {
    clickTitle(form, top);
    const bool opened = top->menu()->isVisible();
    if (opened)
        top->menu()->close();
    gui::settle();
    return opened;
}

} // namespace menupath
