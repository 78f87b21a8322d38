// Expert stage 5 as a whole: opened by button 5 from 24 clears, the ring of strips in s55, and the
// chain of windows through to the clear that lists the final level.
#include "ExpertPlay.h"
#include "GameFixture.h"
#include "S55Chain.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/expert/s55.h"
#include "stages/expert/s55a.h"
#include "stages/expert/s55b.h"
#include "stages/expert/s55c.h"
#include "stages/expert/s55e.h"
#include "ui/form/Forms.h"

#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;
using namespace stages;

// Each test starts from a fixture built with expert::recordWith({1, 2, 3, 4}), the record the "24
// cleared" row below names, so button 5 is open and chain::start can reach s55 at once; cleanup
// drops the fixture so no form or saved record carries into the next test.
class S55Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Dereferences find's result with no check, so call this only while the main form is loaded;
    // every test here leaves it loaded.
    shell::MainForm& main() { return *ui::forms().find<shell::MainForm>(); }

private slots:
    void init() { game = std::make_unique<GameFixture>(expert::recordWith({1, 2, 3, 4})); }
    void cleanup() { game.reset(); }

    void buttonFiveOpensOnlyFromTwentyFourClears_data() {
        QTest::addColumn<QList<int>>("expertCleared");
        QTest::addColumn<bool>("open");
        QTest::newRow("23 cleared") << QList<int>{1, 2, 3} << false;
        QTest::newRow("24 cleared") << QList<int>{1, 2, 3, 4} << true;
    }
    // The fixture from init is thrown away and rebuilt from the row's record, so the row alone
    // decides what is cleared. The click is made even when the button is disabled: in the "23
    // cleared" row it must then load no s55 and leave the main form visible.
    void buttonFiveOpensOnlyFromTwentyFourClears() {
        QFETCH(QList<int>, expertCleared);
        QFETCH(bool, open);
        game.reset();
        game = std::make_unique<GameFixture>(expert::recordWith(expertCleared));
        game->openMain();
        game->chooseLevel(5);
        QCOMPARE(main().Command5->enabled(), open);
        gui::click(main().Command5);
        QCOMPARE(ui::forms().find<s55>() != nullptr, open);
        QCOMPARE(main().isVisible(), !open);
    }

    void opensAsDesigned() {
        s55* const form = chain::start(*game);
        QVERIFY(form);
        // A fresh s55 has the close caption on Command1 and that button focused; the round of
        // strips later changes the caption to 開く(&O).
        QCOMPARE(form->caption(), u"最上級5"_s);
        QCOMPARE(form->Command1->caption(), u"閉じる(&C)"_s);
        QCOMPARE(form->window()->focusWidget(), form->Command1->widget());
        // Reads each strip of Label2 in array order. The six tips go right twice, down once, left
        // twice and up once, which describes a ring.
        QStringList tips;
        for (ui::Label* strip : form->Label2)
            tips << play::toolTipShown(strip);
        QCOMPARE(tips, (QStringList{u"→"_s, u"→"_s, u"↓"_s, u"←"_s, u"←"_s, u"↑"_s}));
        // One call to chain::start leaves tryCount[5][5] at 1, so opening the form counts an
        // attempt; closingAWindowOfTheChainEndsTheAttempt sees 2 after a second opening.
        QCOMPARE(play::savedRecord(*game).tryCount[5][5], int16_t(1));
    }

    void closeBeforeTheStripsAreDoneEndsTheAttempt_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("pointer") << u"pointer"_s;
        QTest::newRow("Enter") << u"enter"_s;
        QTest::newRow("space bar") << u"space"_s;
        QTest::newRow("Alt+C") << u"alt"_s;
        QTest::newRow("close box") << u"close box"_s;
    }
    // Each row leaves by a different input before the round is done: a pointer click, Enter, the
    // space bar, Alt+C, or closing the window. All five must unload s55 and bring back the main
    // form.
    void closeBeforeTheStripsAreDoneEndsTheAttempt() {
        QFETCH(QString, how);
        s55* const form = chain::start(*game);
        QVERIFY(form);
        QWindow* w = form->window()->windowHandle();
        if (how == u"pointer"_s)
            play::clickOn(form->Command1);
        else if (how == u"enter"_s)
            QTest::keyClick(w, Qt::Key_Return);
        else if (how == u"space"_s)
            QTest::keyClick(w, Qt::Key_Space);
        else if (how == u"alt"_s)
            QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
        else
            form->window()->close();
        // An access key presses the button the way a hand does, down and up a moment later.
        QTRY_VERIFY(!ui::forms().find<s55>());
        // Lets pending events finish, so the form count below sees the unload completed.
        gui::settle();
        QCOMPARE(ui::forms().count(), 1);
        QVERIFY(main().isVisible());
        QVERIFY(game->desktop.boxes.isEmpty());
        // The same entry {1, ruvo::kFalse, 0} is expected after closing any window of the chain,
        // so leaving the stage early stores it this way whatever the route out.
        QCOMPARE(play::savedStage(*game, 5, 5), (QList<int>{1, ruvo::kFalse, 0}));
    }

    // Routes are client twips, starting near the corner at {150, 150}. "anticlockwise" shows the
    // direction of the round does not matter. A detour onto the button or the margin after five
    // strips spoils the round. A detour before the round begins is harmless ("the margin, then all
    // six"). A detour after all six keeps the button open. One band there and back is not enough.
    void theRoundOfTheStripsOpensTheButton_data() {
        QTest::addColumn<QList<QPoint>>("route");
        QTest::addColumn<QString>("caption");
        QTest::newRow("clockwise") << chain::roundOfTheStrips() << u"開く(&O)"_s;
        QTest::newRow("anticlockwise")
            << QList<QPoint>{{150, 150}, {660, 660}, {660, 2290}, {4030, 2290}, {4030, 660}, {1000, 660}}
            << u"開く(&O)"_s;
        QTest::newRow("five, the button, the sixth")
            << QList<QPoint>{{150, 150},  {660, 660},   {4030, 660}, {4030, 2290}, {660, 2290},
                             {660, 1800}, {1200, 1800}, {660, 1800}, {660, 800}}
            << u"閉じる(&C)"_s;
        QTest::newRow("five, the margin, the sixth")
            << QList<QPoint>{{150, 150},  {660, 660},  {4030, 660}, {4030, 2290},
                             {660, 2290}, {200, 2290}, {660, 2290}, {660, 800}}
            << u"閉じる(&C)"_s;
        QTest::newRow("the margin, then all six")
            << QList<QPoint>{{660, 2290}, {660, 800},   {200, 800},  {660, 800}, {660, 660},
                             {4030, 660}, {4030, 2290}, {660, 2290}, {660, 800}}
            << u"開く(&O)"_s;
        QTest::newRow("the top band only")
            << QList<QPoint>{{150, 150}, {660, 660}, {4030, 660}, {660, 660}} << u"閉じる(&C)"_s;
        QTest::newRow("all six, then the margin")
            << (chain::roundOfTheStrips() << QPoint(660, 200) << QPoint(660, 800)) << u"開く(&O)"_s;
    }
    // The route is converted to pixels by play::atTwips. The form stays visible in every row
    // because only the caption changes; the button is never pressed here.
    void theRoundOfTheStripsOpensTheButton() {
        QFETCH(QList<QPoint>, route);
        QFETCH(QString, caption);
        s55* const form = chain::start(*game);
        QVERIFY(form);
        play::walk(*form, play::atTwips(route));
        QCOMPARE(form->Command1->caption(), caption);
        QVERIFY(form->isVisible());
    }

    // In real play this is the 25th stage cleared, and the final level is listed.
    void theWholeChainClearsAndListsTheFinal() {
        s55* const first = chain::start(*game);
        QVERIFY(first);
        // Only the s55b step takes the fixture as well as the form; the s55a and s55e steps take
        // just the form.
        s55a* const second = chain::solve(*first);
        QVERIFY(second);
        // Both middle windows open with empty captions; only the last is titled.
        QCOMPARE(second->caption(), QString());
        s55b* const third = chain::solve(*game, *second);
        QVERIFY(third);
        QCOMPARE(third->caption(), QString());
        s55e* const last = chain::solve(*third);
        QVERIFY(last);
        QCOMPARE(last->caption(), u"LAST"_s);
        // Every solved window is hidden and keeps its state.
        QVERIFY(ui::forms().find<s55>() && !first->isVisible());
        QCOMPARE(first->Command1->caption(), u"開く(&O)"_s);
        QVERIFY(!second->isVisible() && second->Image1->visible());
        QVERIFY(!third->isVisible());
        // The third window keeps "0987654321", the ten digits that led on; S55bTest's row "own
        // digits, right to left" produces the same caption.
        QCOMPARE(third->caption(), u"0987654321"_s);

        // Five clicks count Command2 down from 5 to 0 and hide it, as S55eTest traces click by
        // click; the desktop gets no box along the way.
        for (int i = 0; i < 5; ++i)
            play::clickOn(last->Command2);
        QVERIFY(!last->Command2->visible());
        QVERIFY(game->desktop.boxes.isEmpty());
        // The clear is checked for stage 5,5 with the closing message shown; the lambda is the
        // action that clears, a click on Command1 now that Command2 no longer covers it.
        play::verifyFirstClear(*game, *last, 5, 5, u"そして、今 最後の試練が・・・"_s,
                               [&] { play::clickOn(last->Command1); });
        // Clearing adds a sixth entry to the level list; index 5 is the final.
        QCOMPARE(main().Combo1->listCount(), 6);
        QCOMPARE(main().Combo1->list(5), u"6.ファイナル"_s);
        const ruvo::Progress saved = play::savedRecord(*game);
        // 25 clears and 6 levels are the stored counters after this first clear of expert stage 5.
        QCOMPARE(saved.clearCount, int16_t(25));
        QCOMPARE(saved.levelCount, int16_t(6));
    }

    void accessKeyOpensTheNextWindowOnceTheRoundIsDone() {
        s55* const form = chain::start(*game);
        QVERIFY(form);
        play::walk(*form, play::atTwips(chain::roundOfTheStrips()));
        // Alt+O works only because the round has turned the caption to 開く(&O). QTRY_VERIFY waits
        // for the delayed press described above.
        QTest::keyClick(form->window()->windowHandle(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(ui::forms().find<s55a>());
        QVERIFY(ui::forms().find<s55a>()->isVisible());
        // s55 is hidden, not unloaded: it stays in the form list while s55a is shown.
        QVERIFY(!form->isVisible());
        QVERIFY(ui::forms().find<s55>());
    }

    // Each window unloads the earlier ones still loaded; the next attempt starts at s55.
    void closingAWindowOfTheChainEndsTheAttempt_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("s55a") << 1;
        QTest::newRow("s55b") << 2;
        QTest::newRow("s55e") << 3;
    }
    // step is the number of solves made: 1 stops on s55a, 2 on s55b, 3 on s55e. Each static_cast
    // relies on the type the previous solve returned.
    void closingAWindowOfTheChainEndsTheAttempt() {
        QFETCH(int, step);
        s55* const first = chain::start(*game);
        QVERIFY(first);
        ui::Form* up = chain::solve(*first);
        QVERIFY(up);
        if (step >= 2) {
            up = chain::solve(*game, *static_cast<s55a*>(up));
            QVERIFY(up);
        }
        if (step >= 3) {
            up = chain::solve(*static_cast<s55b*>(up));
            QVERIFY(up);
        }
        // Closing only the topmost window must unload every earlier one, leaving the main form
        // alone.
        up->window()->close();
        gui::settle();
        QCOMPARE(ui::forms().count(), 1);
        QVERIFY(main().isVisible());
        QCOMPARE(play::savedStage(*game, 5, 5), (QList<int>{1, ruvo::kFalse, 0}));
        QVERIFY(game->desktop.boxes.isEmpty());

        // Button 5 gives a fresh s55 with the close caption. Only two forms are loaded, main and
        // the new s55, and tryCount[5][5] reaches 2 because each opening counts.
        gui::click(main().Command5);
        s55* const again = ui::forms().find<s55>();
        QVERIFY(again);
        QVERIFY(again->isVisible());
        QCOMPARE(again->Command1->caption(), u"閉じる(&C)"_s);
        QCOMPARE(ui::forms().count(), 2);
        QCOMPARE(play::savedRecord(*game).tryCount[5][5], int16_t(2));
    }
};

RUVO_TEST(S55Test)
#include "S55Test.moc"
