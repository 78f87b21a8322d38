#pragma once

#include "GameFixture.h"

#include <QByteArray>

#include <memory>

namespace ui {
class Form;
}

// A game whose final stage is cleared, with the main window open on "6.ファイナル".
struct BonusGame {
    BonusGame();
    std::unique_ptr<GameFixture> game;
    QByteArray savedBefore; // data.dat as the game opened
};

namespace bonus {

// Right-clicks stage button 1 and picks "おまけ<item>" from the pop-up menu; the form it opened.
ui::Form* open(int item);
// The bonus window is gone, the main window is back, and neither the record nor data.dat changed.
void verifyBackWithNothingRecorded(const BonusGame& g);

} // namespace bonus
