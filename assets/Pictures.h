#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

// The game's pictures and mouse cursors, compiled in. Each picture comes at its natural size in
// device-independent pixels, drawn for a device pixel ratio; the plain accessors draw for the
// highest ratio among the screens. Pixmaps are cached. Call only once a QGuiApplication exists.
namespace pictures {

enum class Picture {
    ClearIcon,       // 16 x 16, yellow disc with a black X
    FalseIcon,       // 16 x 16, the same disc with a black plus
    DecoyIcon,       // 16 x 16, navy disc with a white X
    BigClearIcon,    // 160 x 160, the clear icon drawn large
    WindowIcon,      // 32 x 32, the common window icon
    CrownWindowIcon, // 32 x 32, the window icon with a crown
    Splash,          // 330 x 232
    Snowman,         // 150 x 150, hand-drawn, lettered VELDOR
    SnowmanFrame1,   // 32 x 32, on black
    SnowmanFrame2,   // 32 x 32, on black, eyes closed
    Crown,           // 20 x 21
    ModeMenu,        // 140 x 39, the mode menu popped up: first item checked, second highlighted
};

// Arrows with a word in a small label, 32 x 32, the hot spot at the arrow's tip.
enum class Cursor { Click, Select, Hint };

QPixmap picture(Picture which, qreal devicePixelRatio);
QCursor cursor(Cursor which, qreal devicePixelRatio);
// The picture as an icon that is drawn only when first shown, at the scale it is shown at.
QIcon icon(Picture which);

QPixmap clearIcon();
QPixmap falseIcon();
QPixmap decoyIcon();
QPixmap bigClearIcon();
QPixmap windowIcon();
QPixmap crownWindowIcon();
QPixmap splash();
QPixmap snowman();
QPixmap snowmanFrame1();
QPixmap snowmanFrame2();
QPixmap crown();
QPixmap modeMenu();

QCursor clickCursor();
QCursor selectCursor();
QCursor hintCursor();

} // namespace pictures
