/*
 * Drives the final's areas the way a player would, on the fixture's manual clock. start opens
 * level 6 button 1 and clicks the hub's Command1. After that, each area helper finds its form
 * through ui::forms() and then clicks it or advances the clock. The helpers expect the order R, U,
 * V, O, and playUpTo chains them, stopping once the named area is current. Helpers that wait
 * advance game.clock in fixed steps, so what they read off the forms is sampled at known times.
 * QVERIFY and QCOMPARE inside a helper return from that helper, not from the calling test, though
 * QTest still records the failure.
 */
#include "FinalPlay.h"

#include "StagePlay.h"

#include "shell/MainForm.h"
#include "stages/final/s61.h"
#include "stages/final/s61a.h"
#include "stages/final/s61b.h"
#include "stages/final/s61c.h"
#include "stages/final/s61d.h"
#include "stages/final/s61time.h"
#include "ui/form/Forms.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace finalplay {

// Levels 1 to 5 times stages 1 to 5 give 25 pairs, matching the 25 passed. Once the final is
// cleared, FinalClearTest reads back 26 clears and 6 levels.
QByteArray recordBeforeTheFinal() {
    QList<QPair<int, int>> cleared;
    for (int level = 1; level <= 5; ++level)
        for (int stage = 1; stage <= 5; ++stage)
            cleared << qMakePair(level, stage);
    return GameFixture::recordWith(6, 25, cleared);
}

void start(GameFixture& game) {
    game.startStage(6, 1);
    auto* hub = ui::forms().find<stages::s61>();
    QVERIFY(hub && hub->isVisible());
    play::clickOn(hub->Command1);
    QVERIFY(countdown());
    QVERIFY(ui::forms().find<stages::s61a>());
}

// Returns null whenever the countdown form isn't loaded, which the tests use to tell that it has
// closed.
stages::s61time* countdown() {
    return ui::forms().find<stages::s61time>();
}

void clickAndJudge(int clicks) {
    auto* r = ui::forms().find<stages::s61a>();
    QVERIFY(r && r->isVisible());
    for (int i = 0; i < clicks; ++i)
        gui::click(r->Command1);
    gui::click(r->Command2);
}

QList<int> watchFlash(GameFixture& game) {
    auto* u = ui::forms().find<stages::s61b>();
    QList<int> shown;
    if (!u)
        return shown;
    // Takes ten samples 500 ms apart, then waits a last 500 ms for the flash to end: 5500 ms in
    // all. Buttons showing a caption in the same sample are added in index order.
    for (int k = 0; k < 10; ++k) {
        game.clock.advance(500);
        for (int i = 0; i < 10; ++i)
            if (!u->Command1[i]->caption().isEmpty())
                shown << i;
    }
    game.clock.advance(500);
    return shown;
}

void enter(const QList<int>& buttons) {
    auto* u = ui::forms().find<stages::s61b>();
    QVERIFY(u);
    for (int i : buttons)
        play::clickOn(u->Command1[i]);
}

void stopReelsOn(GameFixture& game, int left, int middle, int right) {
    auto* v = ui::forms().find<stages::s61c>();
    QVERIFY(v && v->isVisible());
    play::clickOn(v->Command1);
    const int digits[3] = {left, middle, right};
    // The 800 ms cap bounds each wait, so a reel that never shows its digit fails the QCOMPARE
    // instead of looping forever.
    for (int reel = 0; reel < 3; ++reel) {
        // Every digit comes round within ten steps of the slowest reel.
        for (int ms = 0; ms < 800 && v->Label1[reel]->caption() != QString::number(digits[reel]); ++ms)
            game.clock.advance(1);
        QCOMPARE(v->Label1[reel]->caption(), QString::number(digits[reel]));
        play::clickOn(v->Command2);
    }
}

// Along the middle of each piece; past the black blocks of Label2(11) by the free strips.
QList<QPoint> mazeRoute() {
    // Each leg changes only x or only y, so the walk between two consecutive points stays on one
    // horizontal or vertical line.
    return {{480, 270},   {427, 270},   {427, 2970},  {4267, 2970}, {4237, 2970}, {4237, 517},  {1147, 517},
            {1147, 2557}, {3772, 2557}, {3772, 990},  {1612, 990},  {1612, 2060}, {2340, 2060}, {2340, 1950},
            {2707, 1950}, {2707, 2077}, {3412, 2077}, {3412, 1470}, {2850, 1470}};
}

// Returns as soon as the named area is current. For R that is right after start; for U, after the
// flash is watched but before it is entered; for V, after entering; for O, after the reels stop on
// 5, 5, 5. Any other name plays through to O.
void playUpTo(GameFixture& game, const QString& area) {
    start(game);
    if (area == u"R"_s)
        return;
    clickAndJudge(100);
    QVERIFY(ui::forms().find<stages::s61b>());
    play::clickOn(ui::forms().find<stages::s61b>()->Command2);
    const QList<int> order = watchFlash(game);
    QCOMPARE(order.size(), 10);
    if (area == u"U"_s)
        return;
    enter(order);
    QVERIFY(ui::forms().find<stages::s61c>());
    if (area == u"V"_s)
        return;
    stopReelsOn(game, 5, 5, 5);
    QVERIFY(ui::forms().find<stages::s61d>());
}

} // namespace finalplay
