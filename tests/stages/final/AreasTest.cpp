// The four areas of the final: R's count and the held clock, U's flash, V's reels, O's maze.
#include "FinalPlay.h"
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/final/s61a.h"
#include "stages/final/s61b.h"
#include "stages/final/s61c.h"
#include "stages/final/s61d.h"
#include "stages/final/s61time.h"
#include "ui/form/Forms.h"

#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

class AreasTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Each helper returns null while its area is not loaded; the tests use that to tell that an
    // area was not reached.
    static stages::s61b* areaU() { return ui::forms().find<stages::s61b>(); }
    static stages::s61c* areaV() { return ui::forms().find<stages::s61c>(); }
    static stages::s61d* areaO() { return ui::forms().find<stages::s61d>(); }

private slots:
    void init() { game = std::make_unique<GameFixture>(finalplay::recordBeforeTheFinal()); }
    void cleanup() { game.reset(); }

    // --- Area R -------------------------------------------------------------------------------

    void judgeAdvancesOnlyOnExactly100_data() {
        QTest::addColumn<int>("clicks");
        // 104 clicks are 101, which raise the overflow box and reset the count at once, plus 3
        // more that the judge then reports.
        QTest::addColumn<QString>("box"); // empty: advances
        QTest::newRow("100") << 100 << QString();
        QTest::newRow("99") << 99 << u"クリック回数が足りないよん (99回)"_s;
        QTest::newRow("none") << 0 << u"クリック回数が足りないよん (0回)"_s;
        QTest::newRow("101 resets at once, then 3") << 104 << u"クリック回数が足りないよん (3回)"_s;
    }
    void judgeAdvancesOnlyOnExactly100() {
        QFETCH(int, clicks);
        QFETCH(QString, box);
        finalplay::start(*game);
        finalplay::clickAndJudge(clicks);
        auto* r = ui::forms().find<stages::s61a>();
        QVERIFY(r);
        // On exactly 100 there is no box, R hides, and U is shown.
        if (box.isEmpty()) {
            QVERIFY(game->desktop.boxes.isEmpty());
            QVERIFY(!r->isVisible());
            QVERIFY(areaU() && areaU()->isVisible());
            return;
        }
        QVERIFY(r->isVisible());
        QVERIFY(!areaU());
        // The judge's box is always the last one. Its title says the count restarts from zero, and
        // the tag of Command1 reads "0" afterwards.
        QCOMPARE(game->desktop.boxes.last().text, box);
        QCOMPARE(game->desktop.boxes.last().title, u"0回からやり直し"_s);
        QCOMPARE(r->Command1->tag(), u"0"_s);
        // Going over 100 adds a second box, the overflow notice, before the judge's.
        if (clicks > 100) {
            QCOMPARE(game->desktop.boxes.size(), 2);
            QCOMPARE(game->desktop.boxes.first().text, u"回数オーバー (101回)"_s);
        }
    }

    // While either box is open no time passes; afterwards blink and beep come back by the time left.
    void boxesHoldTheCountdown_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("blinkAfter");
        QTest::addColumn<bool>("beepAfter");
        QTest::newRow("too few, 2 minutes left") << 120 << 37 << false << false;
        QTest::newRow("too few, 45 s left") << 45 << 37 << true << true;
        QTest::newRow("too many, 20 s left") << 20 << 101 << true << true;
        QTest::newRow("too few, 1 s left") << 1 << 5 << true << false;
    }
    void boxesHoldTheCountdown() {
        QFETCH(int, left);
        QFETCH(int, clicks);
        QFETCH(bool, blinkAfter);
        QFETCH(bool, beepAfter);
        finalplay::start(*game);
        // The countdown starts at 180 seconds, so advancing (180 - left) seconds leaves left
        // seconds.
        game->clock.advance((180 - left) * 1000);
        stages::s61time* t = finalplay::countdown();
        const QString shown = t->Label2->caption();
        int heardInBox = -1;
        // Runs while a box is open: 90 seconds on the clock change neither the shown time nor
        // Timer1's tag, and no sound is played. heardInBox stays -1 if no box opens.
        game->desktop.onBox = [&](const ScriptedDesktop::Box&) {
            const qsizetype sounds = game->desktop.sounds.size();
            game->clock.advance(90000);
            QCOMPARE(t->Label2->caption(), shown);
            QCOMPARE(t->Timer1->tag(), QString::number(left));
            heardInBox = int(game->desktop.sounds.size() - sounds);
        };
        auto* r = ui::forms().find<stages::s61a>();
        for (int i = 0; i < clicks; ++i)
            gui::click(r->Command1);
        // Up to 100 clicks need Command2 to judge. At 101 the overflow box appears by itself, so
        // the test does not judge.
        if (clicks <= 100)
            gui::click(r->Command2);
        game->desktop.onBox = nullptr;
        QCOMPARE(heardInBox, 0);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QVERIFY(finalplay::countdown());
        QVERIFY(t->Timer1->enabled());
        // After the box the countdown runs again. Blink and beep follow the rows: at 120 s
        // neither, at 45 s and 20 s both, at 1 s blink only.
        QCOMPARE(t->Timer2->enabled(), blinkAfter);
        QCOMPARE(t->Timer3->enabled(), beepAfter);
        game->clock.advance(1000);
        QCOMPARE(t->Timer1->tag(), QString::number(left - 1));
    }

    // --- Area U -------------------------------------------------------------------------------

    void digitsFlashOnceEachOnTheShuffledButtons() {
        finalplay::playUpTo(*game, u"R"_s);
        finalplay::clickAndJudge(100);
        stages::s61b* u = areaU();
        QVERIFY(u);
        // Swaps (0, 9) and (1, 2); the other eighteen draws swap button 0 with itself.
        game->desktop.randoms << 0.05 << 0.95 << 0.15 << 0.25;
        play::clickOn(u->Command2);
        QCOMPARE(u->Command2->caption(), u"再トライ"_s);
        QVERIFY(game->desktop.randoms.isEmpty());
        // expected[k] is the button that flashes digit k. Swapping (0, 9) and then (1, 2) gives 9
        // for digit 0, 2 for 1, 1 for 2 and 0 for 9.
        const QList<int> expected{9, 2, 1, 3, 4, 5, 6, 7, 8, 0};
        for (int k = 0; k < 10; ++k) {
            // Each 500 ms shows one digit, on its button only, with every button disabled. A
            // further 500 ms after the tenth re-enables all of them, blank.
            game->clock.advance(500);
            for (int i = 0; i < 10; ++i) {
                QCOMPARE(u->Command1[i]->caption(), i == expected[k] ? QString::number(k) : QString());
                QVERIFY(!u->Command1[i]->enabled());
            }
            QVERIFY(!u->Command2->enabled());
        }
        game->clock.advance(500);
        for (ui::Button* b : u->Command1) {
            QVERIFY(b->enabled());
            QVERIFY(b->caption().isEmpty());
        }
        QVERIFY(u->Command2->enabled());

        // A wrong entry replays the same arrangement, with no box and no new draw.
        game->desktop.randoms << 0.55;
        // This entry differs from expected only in its last two buttons. The queued random is
        // still there afterwards, so the replay draws nothing.
        finalplay::enter({9, 2, 1, 3, 4, 5, 6, 7, 0, 8});
        QVERIFY(u->isVisible());
        QVERIFY(u->Label1->caption().isEmpty());
        QVERIFY(!u->Command2->enabled());
        QCOMPARE(finalplay::watchFlash(*game), expected);
        QCOMPARE(game->desktop.randoms.size(), 1);
        QVERIFY(game->desktop.boxes.isEmpty());

        // 再トライ during the entry clears it and flashes again.
        finalplay::enter({9, 2, 1});
        // Label1 shows the digit each pressed button flashed: buttons 9, 2 and 1 give 0, 1 and 2.
        QCOMPARE(u->Label1->caption(), u"012"_s);
        play::clickOn(u->Command2);
        QVERIFY(u->Label1->caption().isEmpty());
        QCOMPARE(finalplay::watchFlash(*game), expected);

        // The correct entry hides U and shows V.
        finalplay::enter(expected);
        QVERIFY(!u->isVisible());
        QVERIFY(areaV() && areaV()->isVisible());
    }

    void sameButtonTwiceCountsTwiceAndOnlyTheTenthDigitJudges() {
        finalplay::playUpTo(*game, u"U"_s);
        stages::s61b* u = areaU();
        // One button may be pressed many times; nine presses on button 0 just show nine zeros.
        finalplay::enter({0, 0, 0, 0, 0, 0, 0, 0, 0});
        QCOMPARE(u->Label1->caption(), u"000000000"_s);
        QVERIFY(u->Command1[0]->enabled());
        // The tenth digit judges: the label empties and the buttons are disabled, as during a
        // flash, while U stays on screen.
        finalplay::enter({0});
        QVERIFY(u->Label1->caption().isEmpty());
        QVERIFY(!u->Command1[0]->enabled());
        QVERIFY(u->isVisible());
    }

    // --- Area V -------------------------------------------------------------------------------

    void firstSpinStepsEachReelFromItsDesignDigit() {
        finalplay::playUpTo(*game, u"V"_s);
        stages::s61c* v = areaV();
        // While a spin runs, the spin button is disabled and the stop button enabled. After 80 ms
        // the reels read 2, 3 and 4, one step on from their starting digits.
        play::clickOn(v->Command1);
        QVERIFY(!v->Command1->enabled());
        QVERIFY(v->Command2->enabled());
        game->clock.advance(80);
        QCOMPARE(v->Label1[0]->caption(), u"2"_s);
        QCOMPARE(v->Label1[1]->caption(), u"3"_s);
        QCOMPARE(v->Label1[2]->caption(), u"4"_s);
    }

    void reelsStoppedLeftToRight_data() {
        QTest::addColumn<QList<int>>("digits");
        QTest::addColumn<bool>("hit");
        QTest::newRow("7 7 7") << QList<int>{7, 7, 7} << true;
        QTest::newRow("0 0 0") << QList<int>{0, 0, 0} << true;
        QTest::newRow("7 7 8") << QList<int>{7, 7, 8} << false;
        QTest::newRow("3 9 3") << QList<int>{3, 9, 3} << false;
    }
    void reelsStoppedLeftToRight() {
        QFETCH(QList<int>, digits);
        QFETCH(bool, hit);
        finalplay::playUpTo(*game, u"V"_s);
        stages::s61c* v = areaV();
        // The reels are stopped left to right on the given digits. Only a triple such as 7 7 7 or
        // 0 0 0 hits.
        finalplay::stopReelsOn(*game, digits[0], digits[1], digits[2]);
        game->clock.advance(1000); // stopped reels stay
        for (int i = 0; i < 3; ++i)
            QCOMPARE(v->Label1[i]->caption(), QString::number(digits[i]));
        // After stopping, spin is enabled again, stop disabled, and Command2's tag is back to "0";
        // no box appears on a hit or a miss.
        QVERIFY(v->Command1->enabled());
        QVERIFY(!v->Command2->enabled());
        QCOMPARE(v->Command2->tag(), u"0"_s);
        QVERIFY(game->desktop.boxes.isEmpty());
        QCOMPARE(v->isVisible(), !hit);
        QCOMPARE(bool(areaO()), hit);
        if (hit)
            return;
        // The next spin runs on from where the reels stopped.
        play::clickOn(v->Command1);
        game->clock.advance(80);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(v->Label1[i]->caption(), QString::number((digits[i] + 1) % 10));
    }

    // --- Area O -------------------------------------------------------------------------------

    void walkingTheMazeUncoversTheIcon() {
        finalplay::playUpTo(*game, u"O"_s);
        stages::s61d* o = areaO();
        QCOMPARE(o->caption(), u"スタートへＧＯ"_s);
        // Walking all but the last point leaves Image2 covering, and Label2[0] is the label the
        // walk touched. The last two points enter the goal box.
        const QList<QPoint> route = play::atTwips(finalplay::mazeRoute());
        const play::Walk w = play::walk(*o, route.mid(0, route.size() - 1));
        QVERIFY(o->Image2->visible()); // not yet in the goal box
        QCOMPARE(w.touched, o->Label2[0]);
        play::walk(*o, route.mid(route.size() - 2));
        // Reaching the goal hides Image2 and shows Label2[15]. Image1 is then the control under
        // its centre, with a bitmap cursor.
        QVERIFY(!o->Image2->visible());
        QCOMPARE(o->windowState(), ui::WindowState::Normal);
        QVERIFY(o->Label2[15]->visible());
        QCOMPARE(play::controlAt(*o, play::centre(o->Image1)), o->Image1);
        QCOMPARE(play::cursorAt(*o, play::centre(o->Image1)).shape(), Qt::BitmapCursor);
        // Touching black afterwards covers it again.
        play::walk(*o, {route.last(), play::atTwips(2850, 1900)});
        QVERIFY(o->Image2->visible());
        QCOMPARE(o->caption(), u"スタートからやり直し"_s);
    }

    void goalWithoutTheStartLeavesTheDecoy() {
        finalplay::playUpTo(*game, u"O"_s);
        stages::s61d* o = areaO();
        // Anywhere before a run is harmless, black included.
        play::walk(*o, play::atTwips({{4500, 3100}, {2850, 1800}, {2850, 1470}}));
        QVERIFY(o->Image2->visible());
        QCOMPARE(o->windowState(), ui::WindowState::Normal);
        QVERIFY(o->tag().isEmpty());
        // Clicking the icon spot without a completed run gives no box and leaves O open.
        play::clickAt(*o, play::centre(o->Image1));
        QVERIFY(game->desktop.boxes.isEmpty());
        QVERIFY(areaO() && o->isVisible());
    }

    // Every row is a failure. Leaving the start box onto black, touching a block on the route, or
    // pressing anywhere during a run each ends the run; a press gets its own caption.
    void failuresMinimiseAndEndTheRun_data() {
        QTest::addColumn<QList<QPoint>>("route"); // client twips, from the start box
        QTest::addColumn<bool>("press");          // a press at the route's end
        QTest::addColumn<QString>("caption");
        QTest::newRow("off the start box onto black")
            << QList<QPoint>{{480, 270}, {900, 270}} << false << u"スタートからやり直し"_s;
        QTest::newRow("the corner block")
            << finalplay::mazeRoute().mid(0, 6) + QList<QPoint>{{4237, 450}, {1400, 450}} << false
            << u"スタートからやり直し"_s;
        QTest::newRow("the first block in the last corridor")
            << finalplay::mazeRoute().mid(0, 12) + QList<QPoint>{{2400, 2060}, {2400, 2010}} << false
            << u"スタートからやり直し"_s;
        QTest::newRow("the last block") << finalplay::mazeRoute().mid(0, 15) + QList<QPoint>{{3412, 1950}}
                                        << false << u"スタートからやり直し"_s;
        QTest::newRow("a press on the path")
            << QList<QPoint>{{480, 270}, {427, 270}, {427, 1000}} << true << u"クリックするな"_s;
        QTest::newRow("a press on the start box") << QList<QPoint>{{480, 270}} << true << u"クリックするな"_s;
        QTest::newRow("a press in the goal box") << finalplay::mazeRoute() << true << u"クリックするな"_s;
    }
    void failuresMinimiseAndEndTheRun() {
        QFETCH(QList<QPoint>, route);
        QFETCH(bool, press);
        QFETCH(QString, caption);
        finalplay::playUpTo(*game, u"O"_s);
        stages::s61d* o = areaO();
        const QList<QPoint> px = play::atTwips(route);
        play::walk(*o, px);
        if (press)
            play::pressAt(*o, px.last());
        // Every failure clears the tag, minimises the window, covers the icon again and hides
        // Label2[15]. No box appears and the countdown form stays loaded.
        QCOMPARE(o->caption(), caption);
        QVERIFY(o->tag().isEmpty());
        QCOMPARE(o->windowState(), ui::WindowState::Minimized);
        QVERIFY(o->Image2->visible());
        QVERIFY(!o->Label2[15]->visible());
        QVERIFY(game->desktop.boxes.isEmpty());
        QVERIFY(finalplay::countdown()); // the clock runs on

        // The player restores the window and starts again at the start box.
        o->setWindowState(ui::WindowState::Normal);
        const QList<QPoint> all = play::atTwips(finalplay::mazeRoute());
        // A whole route after restoring reaches the goal again; the caption is then the area's
        // warning rather than a failure text.
        play::walk(*o, all);
        QCOMPARE(o->windowState(), ui::WindowState::Normal);
        QVERIFY(!o->Image2->visible());
        QCOMPARE(o->caption(), u"黒い所にさわるな（エリアＯ）"_s);
    }
};

RUVO_TEST(AreasTest)
#include "AreasTest.moc"
