#pragma once

class QApplication;
class QColor;
class QFont;

namespace ui {

// The classic grey look of the game: Windows style, grey palette, Japanese gothic 9 pt, Japanese
// texts for Qt's own dialogs and menus.
void applyLook(QApplication& app);

// The window grey every form and caption-less label is painted in.
QColor formGrey();

// The game's fonts by the names its windows were designed with.
QFont gameFont(double pointSize = 9.0, bool bold = false);

} // namespace ui
