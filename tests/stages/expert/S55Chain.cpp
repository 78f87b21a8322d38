/*
 * Drives expert stage 5 from the main window through its chain of windows. The ring of s55 is
 * walked to open the button leading to s55a; the number of s55a is read from a tool tip and
 * dialled into the bar to reach s55b; the digit buttons of s55b are set through the modal s55c
 * dialog and pressed in order to reach s55e. Each solving step checks that the old window is
 * hidden and the new one visible, reporting through QTest::qFail, so the steps run in this order
 * on one fixture.
 */
#include "S55Chain.h"

#include "StagePlay.h"

#include "stages/expert/s55.h"
#include "stages/expert/s55a.h"
#include "stages/expert/s55b.h"
#include "stages/expert/s55c.h"
#include "stages/expert/s55e.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace stages;

namespace chain {

QList<QPoint> roundOfTheStrips() {
    // Bands of the ring: above the button y 660, right of it x 4030, below y 2290, left x 660.
    return {{150, 150}, {660, 660}, {4030, 660}, {4030, 2290}, {660, 2290}, {660, 800}};
}

s55* start(GameFixture& game) {
    game.startStage(5, 5);
    return ui::forms().find<s55>();
}

s55a* solve(s55& form) {
    play::walk(form, play::atTwips(roundOfTheStrips()));
    // The caption change shows the round was accepted; without it there is nothing to press.
    if (form.Command1->caption() != u"開く(&O)"_s) {
        QTest::qFail("the round did not open the button", __FILE__, __LINE__);
        return nullptr;
    }
    play::clickOn(form.Command1);
    s55a* next = ui::forms().find<s55a>();
    if (!next || !next->isVisible() || form.isVisible())
        QTest::qFail("s55 did not give way to s55a", __FILE__, __LINE__);
    return next;
}

int readNumber(GameFixture& game, s55a& form, int ticks) {
    // Each tick is 250 ms of the fixture clock, so the default 36 ticks are 9000 ms; 250LL keeps
    // the product 64-bit.
    game.clock.advance(250LL * ticks);
    // Over the bare window first, then onto the spot, as a hand comes to it.
    play::walk(form, {play::at(form.Label1, -300, 60), play::centre(form.Label1)});
    const QString shown = play::toolTipShown(form.Label1);
    // An empty tool tip gives -1, which the caller treats as no number.
    return shown.isEmpty() ? -1 : shown.toInt();
}

s55b* solve(GameFixture& game, s55a& form, int ticks) {
    const int n = readNumber(game, form, ticks);
    if (n < 1) {
        QTest::qFail("no number in the hint spot's tool tip", __FILE__, __LINE__);
        return nullptr;
    }
    // The pointer rests on the spot while the keys move the bar, which holds the focus.
    QWindow* w = form.window()->windowHandle();
    // Counts up from the current value, one Right key per step; a bar already at or past n gets no
    // keys.
    for (int i = form.HScroll1->value(); i < n; ++i)
        QTest::keyClick(w, Qt::Key_Right);
    if (!form.Image1->visible()) {
        QTest::qFail("the icon did not come at the number", __FILE__, __LINE__);
        return nullptr;
    }
    play::walk(form, {play::centre(form.Label1), play::centre(form.Image1)});
    s55b* next = ui::forms().find<s55b>();
    if (!next || !next->isVisible() || form.isVisible())
        QTest::qFail("s55a did not give way to s55b", __FILE__, __LINE__);
    return next;
}

void withProperties(s55b& form, int digit, const std::function<void(s55c&)>& inside) {
    bool opened = false;
    gui::duringModal(
        [&] { play::pickFromPopup(form, play::centre(form.Command1[digit]), {u"プロパティ"_s}); },
        [&] {
            s55c* dialog = ui::forms().find<s55c>();
            QVERIFY(dialog);
            QCOMPARE(QApplication::activeModalWidget(), dialog->window());
            opened = true;
            inside(*dialog);
            // Whatever happened inside, the dialog must not be left open.
            if (ui::forms().find<s55c>())
                dialog->window()->close();
        });
    QVERIFY(opened);
    QVERIFY(!ui::forms().find<s55c>());
    gui::settle();
}

void setValue(s55b& form, int digit, int value) {
    withProperties(form, digit, [&](s55c& dialog) {
        // Matches Check1[bit] to that bit of value: 6 (binary 0110) leaves boxes 1 and 2 checked
        // and 0 and 3 clear; only boxes that differ are clicked.
        for (int bit = 0; bit < 4; ++bit)
            if (((value >> bit) & 1) != dialog.Check1[bit]->value())
                play::clickOn(dialog.Check1[bit]);
        play::clickOn(dialog.Command1);
    });
}

void press(s55b& form, const QList<int>& digits) {
    for (int d : digits)
        play::clickOn(form.Command1[d]);
}

s55e* solve(s55b& form) {
    // Digits 1 to 9 get their own value; button 0 is left as it was.
    for (int d = 1; d <= 9; ++d)
        setValue(form, d, d);
    press(form, {0, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    s55e* next = ui::forms().find<s55e>();
    if (!next || !next->isVisible() || form.isVisible())
        QTest::qFail("s55b did not give way to s55e", __FILE__, __LINE__);
    return next;
}

} // namespace chain
