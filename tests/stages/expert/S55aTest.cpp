// Expert stage 5, its second window: the running number told only by the hint spot's tool tip,
// the bar set to it, and the icon that leads on when the pointer passes over it.
#include "ExpertPlay.h"
#include "GameFixture.h"
#include "S55Chain.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/expert/s55.h"
#include "stages/expert/s55a.h"
#include "stages/expert/s55b.h"
#include "ui/form/Forms.h"

#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;
using namespace stages;

class S55aTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Runs the first step of the chain and returns null if it fails, so each test's QVERIFY stops
    // there instead of dereferencing.
    s55a* open() {
        s55* const first = chain::start(*game);
        return first ? chain::solve(*first) : nullptr;
    }

    // Sets the bar with the arrow keys; fromTheEnd jumps to 100 first (End) and comes down, so
    // that the bar passes no value below the one set.
    void setBar(s55a& form, int value, bool fromTheEnd = false) {
        // Keys go to the window handle and reach the bar because the bar holds focus when s55a
        // opens, as opensUntitledWithTheBarFocused checks.
        QWindow* w = form.window()->windowHandle();
        if (fromTheEnd)
            QTest::keyClick(w, Qt::Key_End);
        // The two loops meet the value from either side. After End, only the second loop runs, so
        // every value passed lies above the target.
        while (form.HScroll1->value() < value)
            QTest::keyClick(w, Qt::Key_Right);
        while (form.HScroll1->value() > value)
            QTest::keyClick(w, Qt::Key_Left);
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(expert::recordWith({1, 2, 3, 4})); }
    void cleanup() { game.reset(); }

    // A fresh s55a has an empty title, tag "1", no tool tip on the hint spot, and a hidden icon.
    void opensUntitledWithTheBarFocused() {
        s55a* const form = open();
        QVERIFY(form);
        QCOMPARE(form->caption(), QString());
        QVERIFY(form->window()->windowHandle()->title().trimmed().isEmpty());
        QCOMPARE(form->tag(), u"1"_s);
        QCOMPARE(form->window()->focusWidget(), form->HScroll1->widget());
        QCOMPARE(play::toolTipShown(form->Label1), QString());
        QVERIFY(!form->Image1->visible());
    }

    void theNumberRunsFromOneToAHundredAndAgain_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("shown");
        QTest::newRow("one tick") << 1 << 2;
        QTest::newRow("36 ticks") << 36 << 37;
        QTest::newRow("99 ticks") << 99 << 100;
        QTest::newRow("100 ticks, round") << 100 << 1;
        QTest::newRow("101 ticks") << 101 << 2;
    }
    // n ticks show n + 1, and the value wraps within 1 to 100: 99 ticks give 100, 100 ticks give
    // 1, 101 ticks give 2. The form's tag holds the same number as text.
    void theNumberRunsFromOneToAHundredAndAgain() {
        QFETCH(int, ticks);
        QFETCH(int, shown);
        s55a* const form = open();
        QVERIFY(form);
        QCOMPARE(chain::readNumber(*game, *form, ticks), shown);
        QCOMPARE(form->tag(), QString::number(shown));
    }

    // Ten ticks give 11, and 5000 ms of resting on the spot leave the tip at 11, so resting stops
    // the count. Moving 300 pixels left onto the bare window restarts it: 1000 ms later the tag
    // reads 15, four steps, the same 250 ms a step that the 2500 ms, ten-step check below uses.
    void restingOnTheSpotStopsTheNumberAndTheBareWindowStartsIt() {
        s55a* const opened = open();
        QVERIFY(opened);
        s55a& form = *opened;
        const int n = chain::readNumber(*game, form, 10);
        QCOMPARE(n, 11);
        game->clock.advance(5000);
        QCOMPARE(play::toolTipShown(form.Label1), u"11"_s);
        play::walk(form, {play::centre(form.Label1), play::at(form.Label1, -300, 60)});
        game->clock.advance(1000);
        QCOMPARE(form.tag(), u"15"_s);
    }

    void theBarAtTheNumberShowsTheIcon_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("icon");
        QTest::newRow("the number") << 0 << true;
        QTest::newRow("one less") << -1 << false;
        QTest::newRow("one more") << 1 << false;
    }
    // After 36 ticks, n is 37. A positive offset is set from the End side so the bar never passes
    // n on the way. Label2 echoes the bar value, and the icon is shown and reachable only when the
    // bar equals n exactly.
    void theBarAtTheNumberShowsTheIcon() {
        QFETCH(int, offset);
        QFETCH(bool, icon);
        s55a* const opened = open();
        QVERIFY(opened);
        s55a& form = *opened;
        const int n = chain::readNumber(*game, form, 36);
        setBar(form, n + offset, offset > 0);
        QCOMPARE(form.Label2->caption(), QString::number(n + offset));
        QCOMPARE(form.Image1->visible(), icon);
        QCOMPARE(play::reachable(form.Image1, 120, 120), icon);
    }

    // Once shown, the icon does not hide again when the bar moves off the number.
    void theIconStaysWhenTheBarMovesOn() {
        s55a* const opened = open();
        QVERIFY(opened);
        s55a& form = *opened;
        const int n = chain::readNumber(*game, form, 20);
        setBar(form, n);
        QVERIFY(form.Image1->visible());
        setBar(form, n + 3);
        QVERIFY(form.Image1->visible());
    }

    // Only the value on release counts: the thumb passing the number shows nothing.
    void draggingTheThumbCountsOnlyOnRelease() {
        s55a* const opened = open();
        QVERIFY(opened);
        s55a& form = *opened;
        QCOMPARE(chain::readNumber(*game, form, 99), 100);
        QScrollBar* bar = form.HScroll1->bar();
        // The target is the groove centre moved a whole bar width right, then clamped to the bar's
        // last pixel by std::min, so the drag ends at the maximum, 100. That is the number after
        // 99 ticks.
        const QPoint end =
            gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove).center() + QPoint(bar->width(), 0);
        QList<int> seen;
        // The lambda runs during the drag, recording each value and asserting that the icon is
        // still hidden, even at 100, until the release.
        play::dragThumb(bar, QPoint(std::min(end.x(), bar->width() - 1), bar->height() / 2), [&] {
            seen << form.HScroll1->value();
            QVERIFY(!form.Image1->visible());
        });
        QVERIFY(seen.contains(100));
        QCOMPARE(form.HScroll1->value(), 100);
        QCOMPARE(form.Label2->caption(), u"100"_s);
        QVERIFY(form.Image1->visible());
    }

    void theIconLeadsOnAtATouchAndTheNumberRunsOnHidden() {
        s55a* const opened = open();
        QVERIFY(opened);
        s55a& form = *opened;
        // 50 ticks give n = 51, and the bar is set to it before the pointer moves.
        const int n = chain::readNumber(*game, form, 50);
        setBar(form, n);
        // Over the bare window first: the number runs again, but the bar has been set.
        play::walk(form, {play::centre(form.Label1), play::at(form.Image1, -60, 120)});
        QVERIFY(form.isVisible());
        // Merely moving over the icon hides s55a and shows s55b, with no box.
        play::moveTo(form, play::centre(form.Image1));
        QVERIFY(!form.isVisible());
        s55b* const next = ui::forms().find<s55b>();
        QVERIFY(next && next->isVisible());
        QVERIFY(game->desktop.boxes.isEmpty());
        const QString before = form.tag();
        game->clock.advance(2500);
        // 2500 ms later the hidden window's number has moved ten steps, wrapping within 1 to 100.
        // For example, a tag of 95 becomes (95 + 10 - 1) % 100 + 1 = 5.
        QCOMPARE(form.tag(), QString::number(int(before.toInt() + 10 - 1) % 100 + 1));
    }

    void closingItUnloadsTheFirstWindowToo() {
        s55a* const form = open();
        QVERIFY(form);
        QVERIFY(ui::forms().find<s55>());
        // s55 is still loaded, hidden, when s55a closes; both must go.
        form->window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find<s55>());
        QVERIFY(!ui::forms().find<s55a>());
        QVERIFY(ui::forms().find<shell::MainForm>()->isVisible());
        // Its timer went with it.
        game->clock.advance(10000);
        // Ten seconds on the clock load no form, so nothing from the chain is left running to open
        // one.
        QCOMPARE(ui::forms().count(), 1);
    }
};

RUVO_TEST(S55aTest)
#include "S55aTest.moc"
