// The final from the main window to the thanks box: every area played as a hand would.
#include "FinalPlay.h"
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/final/s61.h"
#include "stages/final/s61a.h"
#include "stages/final/s61b.h"
#include "stages/final/s61c.h"
#include "stages/final/s61d.h"
#include "stages/final/s61time.h"
#include "ui/form/Forms.h"

#include <QMenu>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

// Every test starts from a new fixture holding the record before the final, so each begins with
// the final not yet tried.
class FinalClearTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

private slots:
    void init() { game = std::make_unique<GameFixture>(finalplay::recordBeforeTheFinal()); }
    void cleanup() { game.reset(); }

    // Opening level 6 shows only the hub, hides the main window and counts the try at once.
    // stageButtons is indexed from zero, hence n - 1 for buttons 2 to 5.
    void levelSixOffersOnlyButtonOneAndItOpensTheHub() {
        game->startStage(6, 1);
        auto* hub = ui::forms().find<stages::s61>();
        QVERIFY(hub && hub->isVisible());
        QCOMPARE(hub->caption(), u"ファイナル"_s);
        QVERIFY(!ui::forms().find<stages::s61time>());
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(!main->isVisible());
        QCOMPARE(play::savedRecord(*game).tryCount[6][1], int16_t(1));
        for (int n = 2; n <= 5; ++n)
            QVERIFY(!main->stageButtons()[n - 1]->visible());
    }

    void enterInTheHubStartsTheCountdownAndAreaR() {
        game->startStage(6, 1);
        auto* hub = ui::forms().find<stages::s61>();
        QVERIFY(hub);
        // Return in the hub starts the final, just as the click on Command1 in finalplay::start
        // does.
        QTest::keyClick(hub->window(), Qt::Key_Return);
        gui::settle();
        QVERIFY(!hub->isVisible());
        QVERIFY(ui::forms().find<stages::s61>()); // hidden, still loaded
        auto* countdown = finalplay::countdown();
        QVERIFY(countdown && countdown->isVisible());
        QCOMPARE(countdown->Label2->caption(), u"3:00"_s);
        // The countdown window must sit at the top-left corner of the screen.
        QCOMPARE(countdown->window()->geometry().topLeft(), QPoint(0, 0));
        auto* r = ui::forms().find<stages::s61a>();
        QVERIFY(r && r->isVisible());
        game->clock.advance(1000);
        QCOMPARE(countdown->Label2->caption(), u"2:59"_s);
    }

    // Closing the hub before the start returns to the main window. 200 s passing with no box shows
    // that no countdown was armed.
    void closingTheHubBeforeTheStartReturnsWithNoCountdown() {
        game->startStage(6, 1);
        ui::forms().find<stages::s61>()->window()->close();
        gui::settle();
        QCOMPARE(ui::forms().count(), 1);
        QVERIFY(ui::forms().find<shell::MainForm>()->isVisible());
        game->clock.advance(200000);
        QVERIFY(game->desktop.boxes.isEmpty());
    }

    void thePlayerClearsTheFinalAndTheBonusMenuOpens() {
        finalplay::start(*game);
        // Area R: a hundred clicks, judged.
        finalplay::clickAndJudge(100);
        auto* r = ui::forms().find<stages::s61a>();
        QVERIFY(r && !r->isVisible());
        // Area U: the digits flash on shuffled buttons, then go back in order.
        auto* u = ui::forms().find<stages::s61b>();
        QVERIFY(u && u->isVisible());
        // The four queued randoms fix the shuffle, so the order checked below belongs to these
        // values. Changing one means changing the other.
        game->desktop.randoms << 0.05 << 0.95 << 0.15 << 0.25;
        play::clickOn(u->Command2);
        const QList<int> order = finalplay::watchFlash(*game);
        QCOMPARE(order, (QList<int>{9, 2, 1, 3, 4, 5, 6, 7, 8, 0}));
        finalplay::enter(order);
        QVERIFY(!u->isVisible());
        // Area V: three sevens.
        finalplay::stopReelsOn(*game, 7, 7, 7);
        auto* v = ui::forms().find<stages::s61c>();
        QVERIFY(v && !v->isVisible());
        // Area O: the maze walked in 1-px steps from the start box into the goal.
        auto* o = ui::forms().find<stages::s61d>();
        QVERIFY(o && o->isVisible());
        // Walks the route converted from twips. formGone false means the form stayed loaded all
        // the way, and the checks below confirm nothing was reset.
        const play::Walk w = play::walk(*o, play::atTwips(finalplay::mazeRoute()));
        QVERIFY(!w.formGone);
        QCOMPARE(o->windowState(), ui::WindowState::Normal);
        QCOMPARE(o->tag(), u"S"_s);
        QCOMPARE(o->caption(), u"黒い所にさわるな（エリアＯ）"_s);
        QVERIFY(!o->Image2->visible());
        // The goal Image1 must be reachable at (120, 120) for the clearing click.
        QVERIFY(play::reachable(o->Image1, 120, 120));
        QVERIFY(game->desktop.boxes.isEmpty());

        auto* countdown = finalplay::countdown();
        const QString shownAtClear = countdown->Label2->caption();
        // Advances five minutes while each box is open. An unchanged caption proves the clock
        // stopped before the first box appeared.
        game->desktop.onBox = [&](const ScriptedDesktop::Box&) {
            // The clock stopped before the first box: time passing inside it changes nothing.
            game->clock.advance(300000);
            QVERIFY(finalplay::countdown());
            QCOMPARE(finalplay::countdown()->Label2->caption(), shownAtClear);
        };
        play::verifyFirstClear(
            *game, *o, 6, 1, u"おめでとう!!あなたは私の全てのルヴォを解くことができました"_s,
            [&] { play::clickOn(o->Image1); }, 1);
        // The thanks box comes last, after the clear message checked above.
        const ScriptedDesktop::Box& thanks = game->desktop.boxes.last();
        QCOMPARE(thanks.text, u"最後まであきらめずにプレイしてくれて本当にありがとう"_s);
        QCOMPARE(thanks.title, u"ルヴォるマスターへ"_s);
        QCOMPARE(thanks.style, ui::MsgStyle::Info);

        const ruvo::Progress saved = play::savedRecord(*game);
        QCOMPARE(saved.clearFlag[6][1], ruvo::kTrue);
        // 26 is the 25 clears in the starting record plus the final.
        QCOMPARE(saved.clearCount, int16_t(26));
        QCOMPARE(saved.levelCount, int16_t(6));
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->mnuMaster->visible());
        QVERIFY(main->Command1->fontBold());

        // The bonus pop-up now opens from button 1 with the final selected.
        QStringList offered;
        // A right-click on Command1 opens the bonus pop-up. Its captions are read inside
        // duringPopup, while the menu is still open.
        play::duringPopup([&] { play::clickAt(*main, play::centre(main->Command1), Qt::RightButton); },
                          [&](QMenu* menu) { offered = play::captions(menu); });
        QCOMPARE(offered, (QStringList{u"おまけ1"_s, u"おまけ2"_s, u"おまけ3"_s, u"おまけについて"_s}));
        // Once the menu has closed, only the main window remains loaded.
        QCOMPARE(ui::forms().count(), 1);
    }
};

RUVO_TEST(FinalClearTest)
#include "FinalClearTest.moc"
