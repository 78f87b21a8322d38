#pragma once

namespace ui {
class Form;
class Menu;
} // namespace ui

// The player's way through a form's menu bar: the mouse on the menu's title, then on the item.
// The clicks go through the window system, so a window blocked by a modal one ignores them.
namespace menupath {

// Opens the top-level menu and rests the pointer on the item.
void pointAt(ui::Form& form, ui::Menu* top, ui::Menu* item);
// Clicks the item of the open menu. A window it opens modally runs inside this call, so a test
// wraps it in gui::duringModal; nothing else runs the event loop before the click.
void clickItem(ui::Menu* top, ui::Menu* item);

// Clicks the top-level menu's title; true when its menu opened (it is closed again).
bool titleOpensMenu(ui::Form& form, ui::Menu* top);

} // namespace menupath
