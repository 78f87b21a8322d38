// The final's countdown: its phases, the slow clock, the time-out and the window manager's close.
#include "FinalPlay.h"
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "core/ruvo.h"
#include "shell/MainForm.h"
#include "stages/final/s61.h"
#include "stages/final/s61a.h"
#include "stages/final/s61d.h"
#include "stages/final/s61time.h"
#include "ui/form/Forms.h"

#include <QColor>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s61time;

namespace {
// These are the two colours the blink alternates between. QColor compares by RGB value, so the
// tests match exact red and black.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
} // namespace

// init gives each test function, and each data row, a new GameFixture built from the record before
// the final. The final's try count therefore starts at zero, and the first start makes it one.
class CountdownTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Checks the state after an abandoned or timed-out attempt: only the main window is loaded and
    // shown, and the saved record counts exactly one try at level 6 button 1, not cleared. The
    // checks here return from this helper only; QTest still marks the test failed.
    void checkEverythingClosed() {
        QCOMPARE(ui::forms().count(), 1);
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main && main->isVisible());
        const ruvo::Progress saved = play::savedRecord(*game);
        QCOMPARE(saved.tryCount[6][1], int16_t(1));
        QCOMPARE(saved.clearFlag[6][1], ruvo::kFalse);
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(finalplay::recordBeforeTheFinal()); }
    void cleanup() { game.reset(); }

    // Seconds left after the ticks; the blink and beep they set, and the beep heard next.
    void phasesByTheSecondsLeft_data() {
        // Rows sit at each phase change (60, 30, 10, 5 and 1 seconds left) and at a second inside
        // the phase before it, so a shifted threshold fails a row.
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("blinkMs"); // 0: off
        QTest::addColumn<int>("beepMs");  // 0: off
        QTest::addColumn<QString>("sound");
        QTest::newRow("179") << 179 << u"2:59"_s << 0 << 0 << QString();
        QTest::newRow("61") << 61 << u"1:01"_s << 0 << 0 << QString();
        QTest::newRow("60 starts blink and beep") << 60 << u"1:00"_s << 500 << 1000 << u"beep1.wav"_s;
        QTest::newRow("45") << 45 << u"0:45"_s << 500 << 1000 << u"beep1.wav"_s;
        QTest::newRow("30 faster") << 30 << u"0:30"_s << 250 << 800 << u"beep2.wav"_s;
        QTest::newRow("11") << 11 << u"0:11"_s << 250 << 800 << u"beep2.wav"_s;
        QTest::newRow("10 faster") << 10 << u"0:10"_s << 125 << 600 << u"beep3.wav"_s;
        QTest::newRow("6") << 6 << u"0:06"_s << 125 << 600 << u"beep3.wav"_s;
        QTest::newRow("5 fastest beep") << 5 << u"0:05"_s << 125 << 500 << u"beep4.wav"_s;
        QTest::newRow("2") << 2 << u"0:02"_s << 125 << 500 << u"beep4.wav"_s;
        QTest::newRow("1 silent") << 1 << u"0:01"_s << 125 << 0 << QString();
    }
    void phasesByTheSecondsLeft() {
        QFETCH(int, left);
        QFETCH(QString, shown);
        QFETCH(int, blinkMs);
        QFETCH(int, beepMs);
        QFETCH(QString, sound);
        finalplay::start(*game);
        // Each normal tick takes one second off 180. For left = 45 the clock moves 135000 ms,
        // leaving 45 and the caption 0:45.
        game->clock.advance((180 - left) * 1000);
        s61time* t = finalplay::countdown();
        QVERIFY(t);
        QCOMPARE(t->Label2->caption(), shown);
        // Timer1's tag carries the seconds left as text, so the tag and the caption must agree.
        QCOMPARE(t->Timer1->tag(), QString::number(left));
        // Timer2 blinks and Timer3 beeps. Each must be off where its column is 0 and must run at
        // the given interval otherwise.
        QCOMPARE(t->Timer2->enabled(), blinkMs > 0);
        if (blinkMs)
            QCOMPARE(t->Timer2->interval(), blinkMs);
        QCOMPARE(t->Timer3->enabled(), beepMs > 0);
        if (beepMs)
            QCOMPARE(t->Timer3->interval(), beepMs);

        // Over one beep interval (or up to the next tick when silent): one sound, from the program
        // directory with a single separator.
        game->desktop.sounds.clear();
        // Advancing one beep interval must yield exactly one sound. For the silent row, 999 ms
        // stays inside the last second, since 1000 would reach zero and raise the time-out box
        // that the check below rules out.
        game->clock.advance(beepMs ? beepMs : 999);
        const QStringList expected =
            sound.isEmpty() ? QStringList() : QStringList{QDir(ruvo::GetAppDir()).filePath(sound)};
        QCOMPARE(game->desktop.sounds, expected);
        for (const QString& path : std::as_const(game->desktop.sounds))
            QVERIFY2(!path.contains(u"//"_s), qPrintable(path));
        QVERIFY(game->desktop.boxes.isEmpty());
        // During the phases the countdown speaks only through sound files: no message box and no
        // system beep.
        QCOMPARE(game->desktop.beeps, 0);
    }

    // The blink turns the label, the time and the window red and back, every blink interval.
    void blinkAlternatesRedAndBlack() {
        finalplay::start(*game);
        // 120 s elapsed leaves 60 seconds, where the 500 ms blink starts with the colours still
        // black.
        game->clock.advance(120 * 1000);
        s61time* t = finalplay::countdown();
        QCOMPARE(t->Label1->backColor(), kBlack);
        // One blink interval turns all three red, and the next turns them back.
        game->clock.advance(500);
        QCOMPARE(t->Label1->backColor(), kRed);
        QCOMPARE(t->Label2->backColor(), kRed);
        QCOMPARE(t->backColor(), kRed);
        game->clock.advance(500);
        QCOMPARE(t->Label1->backColor(), kBlack);
        QCOMPARE(t->Label2->backColor(), kBlack);
        QCOMPARE(t->backColor(), kBlack);
    }

    // However often the player double-clicks, time keeps running at 1.2 s a second.
    void slowClockCountsEvery1200ms_data() {
        QTest::addColumn<int>("doubleClicks");
        QTest::newRow("once") << 1;
        QTest::newRow("twice") << 2;
        QTest::newRow("five times") << 5;
    }
    void slowClockCountsEvery1200ms() {
        QFETCH(int, doubleClicks);
        finalplay::start(*game);
        s61time* t = finalplay::countdown();
        // The double-click on Label1 switches to the slow clock, which shows as green text and a
        // new tooltip.
        play::doubleClickAt(*t, play::centre(t->Label1));
        QCOMPARE(t->Label1->foreColor(), QColor(0, 255, 0));
        QCOMPARE(t->Label1->toolTip(), u"約1.2秒で1秒"_s);
        // Further double-clicks, each 700 ms into an interval, must neither restart the period nor
        // slow it further.
        for (int i = 1; i < doubleClicks; ++i) {
            game->clock.advance(700); // part way into an interval
            play::doubleClickAt(*t, play::centre(t->Label1));
        }
        const long long since = game->clock.now();
        // Lands one ms before the next multiple of 1200, assuming the slow ticks fall there. With
        // two double-clicks, now is 700, so the clock moves 499 ms to 1199, and the tick at 1200
        // must change the caption.
        game->clock.advance(1200 - since % 1200 - 1);
        const QString before = t->Label2->caption();
        game->clock.advance(1);
        QVERIFY(t->Label2->caption() != before);
        // 180 counted seconds take 216 s in all.
        game->clock.advance(216000 - game->clock.now() - 1);
        QVERIFY(finalplay::countdown());
        QCOMPARE(t->Label2->caption(), u"0:01"_s);
        QVERIFY(game->desktop.boxes.isEmpty());
        game->clock.advance(1);
        QCOMPARE(game->desktop.boxes.size(), 1);
    }

    void timeOutClosesEveryWindowAfterOneBox_data() {
        QTest::addColumn<QString>("area");
        QTest::newRow("in area R") << u"R"_s;
        QTest::newRow("in area U") << u"U"_s;
        QTest::newRow("in area V") << u"V"_s;
        QTest::newRow("in area O") << u"O"_s;
    }
    void timeOutClosesEveryWindowAfterOneBox() {
        QFETCH(QString, area);
        // playUpTo leaves the named area current with the countdown still running.
        finalplay::playUpTo(*game, area);
        const QStringList loaded = {u"s61"_s, u"s61time"_s, u"s61a"_s, u"s61b"_s, u"s61c"_s, u"s61d"_s};
        QStringList atBox;
        // Records which of the final's forms are still loaded at the moment the box is shown.
        game->desktop.onBox = [&](const ScriptedDesktop::Box&) {
            for (const QString& name : loaded)
                if (ui::forms().find(name))
                    atBox << name;
        };
        // Measured from clock.now(), so time already spent inside playUpTo, such as the 5500 ms
        // flash, counts toward the 180000 ms limit.
        game->clock.advance(180000 - game->clock.now() - 1);
        QVERIFY(game->desktop.boxes.isEmpty());
        game->clock.advance(1);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"時間切れ"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"タイムリミット"_s);
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::Info);
        QVERIFY(atBox.contains(u"s61time"_s)); // the box comes before anything closes
        gui::settle();
        checkEverythingClosed();
        // Five more minutes must bring no second box and reopen nothing, so no timer may survive
        // the close.
        game->clock.advance(300000);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(ui::forms().count(), 1);
    }

    void afterATimeOutTheNextAttemptStartsAfresh() {
        finalplay::start(*game);
        // Runs the first attempt on the slow clock, so 216000 ms are needed to reach the time-out.
        play::doubleClickAt(*finalplay::countdown(), play::centre(finalplay::countdown()->Label1));
        game->clock.advance(216000);
        QCOMPARE(game->desktop.boxes.size(), 1);
        gui::settle();
        // A second start must show the normal clock again: a 1000 ms interval, yellow text, the
        // original tooltip, and a try count of two.
        finalplay::start(*game);
        s61time* t = finalplay::countdown();
        QCOMPARE(t->Label2->caption(), u"3:00"_s);
        QCOMPARE(t->Timer1->interval(), 1000);
        QCOMPARE(t->Label1->toolTip(), u"ここに秘密あり"_s);
        QCOMPARE(t->Label1->foreColor(), QColor(255, 255, 0));
        game->clock.advance(1000);
        QCOMPARE(t->Label2->caption(), u"2:59"_s);
        QCOMPARE(play::savedRecord(*game).tryCount[6][1], int16_t(2));
    }

    // Alt+F4 reaches the borderless countdown: the attempt is abandoned, every window goes.
    void closingTheCountdownAbandonsTheAttempt_data() { timeOutClosesEveryWindowAfterOneBox_data(); }
    // Closing the countdown's window, as the window manager's close does, must end the attempt
    // silently: no box, only the main window left, and no box later.
    void closingTheCountdownAbandonsTheAttempt() {
        QFETCH(QString, area);
        finalplay::playUpTo(*game, area);
        finalplay::countdown()->window()->close();
        gui::settle();
        QVERIFY(game->desktop.boxes.isEmpty());
        checkEverythingClosed();
        game->clock.advance(300000);
        QVERIFY(game->desktop.boxes.isEmpty());
        QCOMPARE(ui::forms().count(), 1);
    }

    // Closing the current area closes the rest of the chain, countdown and hub included.
    void closingTheCurrentAreaAbandonsTheAttempt_data() { timeOutClosesEveryWindowAfterOneBox_data(); }
    void closingTheCurrentAreaAbandonsTheAttempt() {
        QFETCH(QString, area);
        finalplay::playUpTo(*game, area);
        // Each area is its own form: R is s61a, U is s61b, V is s61c and O is s61d.
        const QString name = area == u"R"_s   ? u"s61a"_s
                             : area == u"U"_s ? u"s61b"_s
                             : area == u"V"_s ? u"s61c"_s
                                              : u"s61d"_s;
        ui::Form* current = ui::forms().find(name);
        QVERIFY(current && current->isVisible());
        current->window()->close();
        gui::settle();
        QVERIFY(game->desktop.boxes.isEmpty());
        checkEverythingClosed();
        game->clock.advance(300000);
        QVERIFY(game->desktop.boxes.isEmpty());
    }
};

RUVO_TEST(CountdownTest)
#include "CountdownTest.moc"
