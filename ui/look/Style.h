#pragma once

#include "ui/look/Colors.h"

class QApplication;
class QFont;

namespace ui {

// The classic grey look of the game: Windows style, grey palette, Japanese gothic 9 pt, Japanese
// texts for Qt's own dialogs and menus.
void applyLook(QApplication& app);

// The game's fonts by the names its windows were designed with.
QFont gameFont(double pointSize = 9.0, bool bold = false);

// Numbers in boxes sized for the Windows gothic, whose digits are half an em wide: the fixed-pitch cut
// of the game's gothic (digits of half an em), a size smaller, so that three digits fit 255 twips.
QFont numberFont();

} // namespace ui
