#pragma once

#include "GameFixture.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace stages {
class s61;
class s61time;
class s61a;
class s61b;
class s61c;
class s61d;
} // namespace stages

// The player's way through the final, area by area, on the manual clock.
namespace finalplay {

// A record with the first 25 stages cleared: the final is listed and not yet cleared.
QByteArray recordBeforeTheFinal();

// From the main window: level 6, button 1, then スタート in the hub. The countdown runs.
void start(GameFixture& game);
stages::s61time* countdown();

// Area R: exactly `clicks` clicks on its button, then the judge.
void clickAndJudge(int clicks);
// Area U: the flash runs to its end (5500 ms); the buttons showing 0 to 9, in order.
QList<int> watchFlash(GameFixture& game);
// Area U: clicks the digit buttons given by index.
void enter(const QList<int>& buttons);
// Area V: spins and stops the reels on these digits.
void stopReelsOn(GameFixture& game, int left, int middle, int right);
// Area O: the route from the start box along the spiral into the goal box, in client twips.
QList<QPoint> mazeRoute();

// Plays every area up to the current one named ("R", "U", "V" or "O").
void playUpTo(GameFixture& game, const QString& area);

} // namespace finalplay
