// Bonus 1: the decoy start button, the real start spot below it, the icon three seconds later.
#include "BonusPlay.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/bonus/omake1.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;
using stages::omake1;

// Each test gets a fresh BonusGame, which opens the main window on level 6.
class Omake1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<BonusGame> g;

    omake1* start() {
        bonus::open(1);
        omake1* form = ui::forms().find<omake1>();
        // Waiting for the window to become active lets the key rows reach Command1. The result is
        // ignored because the later checks fail anyway if the window never activates.
        if (form)
            (void)QTest::qWaitForWindowActive(form->window());
        return form;
    }

private slots:
    void init() { g = std::make_unique<BonusGame>(); }
    void cleanup() { g.reset(); }

    void theSpotBelowStartShowsTheIconThreeSecondsLaterAndClears() {
        // curStage is captured to show that playing a bonus leaves it unchanged.
        const int16_t stageBefore = ruvo::curStage;
        omake1* const opened = start();
        QVERIFY(opened);
        omake1& form = *opened;
        QVERIFY(form.isVisible());
        QVERIFY(!ui::forms().find(u"main"_s)->isVisible());
        QCOMPARE(form.caption(), u"おまけ1"_s);
        QCOMPARE(ruvo::curStage, stageBefore);

        // Only the top 60 twips of the spot lie inside the client area, just below the button.
        QVERIFY(play::reachable(form.Label3, 120, 30));
        QVERIFY(!play::reachable(form.Label3, 120, 90));
        QCOMPARE(play::toolTipShown(form.Label3), u"スタートボ夕ン"_s);
        // Clicking the spot hides it, disables the button and starts the wait for the icon.
        play::clickAt(form, play::at(form.Label3, 120, 30));
        QVERIFY(!form.Label3->visible());
        QVERIFY(!form.Command1->enabled());

        // 2999 ms and then 1 more show that the icon appears at exactly 3000 ms and that the timer
        // switches itself off.
        g->game->clock.advance(2999);
        QVERIFY(!form.Image1->visible());
        g->game->clock.advance(1);
        QVERIFY(form.Image1->visible());
        QVERIFY(!form.Timer1->enabled());
        QVERIFY(g->game->desktop.boxes.isEmpty());

        play::clickOn(form.Image1);
        QCOMPARE(g->game->desktop.boxes.size(), 1);
        QCOMPARE(g->game->desktop.boxes[0].title, u"問題クリア！！"_s);
        QCOMPARE(g->game->desktop.boxes[0].text, u"ボ夕ンはカタカナの「タ」ではなく夕方の「夕」"_s);
        QCOMPARE(g->game->desktop.boxes[0].style, ui::MsgStyle::Info);
        // A bonus clear shows its message but records nothing.
        bonus::verifyBackWithNothingRecorded(*g);
        QCOMPARE(ruvo::curStage, stageBefore);
    }

    void theStartButtonIsADeadEnd_data() {
        QTest::addColumn<int>("how"); // 0 a click, else the key pressed as the window opens
        QTest::newRow("click on スタート") << 0;
        QTest::newRow("Enter as it opens") << int(Qt::Key_Return);
        QTest::newRow("Space as it opens") << int(Qt::Key_Space);
    }
    void theStartButtonIsADeadEnd() {
        QFETCH(int, how);
        omake1* const opened = start();
        QVERIFY(opened);
        omake1& form = *opened;
        if (how == 0) {
            play::clickOn(form.Command1);
        } else {
            // The key rows rely on Command1 holding focus as the window opens.
            QCOMPARE(QApplication::focusWidget(), form.Command1->widget());
            // The int column is turned back into a Qt::Key for the key click.
            QTest::keyClick(form.window()->windowHandle(), Qt::Key(how));
        }
        QCOMPARE(form.Label2->caption(), u"約3億年後にアイコンが表示されます あきらめてください"_s);
        QVERIFY(!form.Command1->enabled());
        QVERIFY(!form.Label3->visible());
        // The spot is gone: a click there meets bare surface, and no time brings the icon.
        play::clickAt(form, play::at(form.Label3, 120, 30));
        // 60000 ms is far past the 3 s wait, yet the icon stays hidden.
        g->game->clock.advance(60000);
        QVERIFY(!form.Image1->visible());
        QVERIFY(g->game->desktop.boxes.isEmpty());

        // Closed, it starts afresh from the menu.
        form.window()->close();
        bonus::verifyBackWithNothingRecorded(*g);
        // A second opening starts with the button enabled and the spot shown again.
        omake1* const again = start();
        QVERIFY(again && again->Command1->enabled() && again->Label3->visible());
        QCOMPARE(again->Label2->caption(),
                 u"下のスタートボ夕ンを押してから約3秒後にアイコンが表示されます"_s);
    }
};

RUVO_TEST(Omake1Test)
#include "Omake1Test.moc"
