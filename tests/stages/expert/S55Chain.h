#pragma once

#include "GameFixture.h"

#include <QList>
#include <QPoint>

#include <functional>

namespace stages {
class s55;
class s55a;
class s55b;
class s55c;
class s55e;
} // namespace stages

// The player's way along the windows of expert stage 5, one solved window at a time. Each step
// returns the next window, or null (and fails) when it did not come up.
namespace chain {

// The round in s55's ring, clockwise from the margin over all six strips (client twips).
QList<QPoint> roundOfTheStrips();

// From the main window: starts stage 5 of level 5 (button 5 must be open).
stages::s55* start(GameFixture& game);
// Walks the round and presses "開く(&O)".
stages::s55a* solve(stages::s55& form);
// Lets the number run for ticks of its timer, rests the pointer on the hint spot and reads the
// number from its tool tip; -1 if the tool tip shows none.
int readNumber(GameFixture& game, stages::s55a& form, int ticks);
// Reads the number, sets the bar to it with the arrow keys and passes the pointer over the icon.
stages::s55b* solve(GameFixture& game, stages::s55a& form, int ticks = 36);
// Right-clicks the digit button, picks "プロパティ" and runs inside(dialog) while s55c is open.
void withProperties(stages::s55b& form, int digit, const std::function<void(stages::s55c&)>& inside);
// Sets the digit button's value through the dialog: ticks its bits and presses OK.
void setValue(stages::s55b& form, int digit, int value);
// Clicks the digit buttons in that order.
void press(stages::s55b& form, const QList<int>& digits);
// Gives every button its own digit and enters 0987654321.
stages::s55e* solve(stages::s55b& form);

} // namespace chain
