// Expert stage 5, its last window: "5" counts down over the clear button, which holds the focus
// from the start.
#include "ExpertPlay.h"
#include "GameFixture.h"
#include "S55Chain.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/expert/s55.h"
#include "stages/expert/s55a.h"
#include "stages/expert/s55b.h"
#include "stages/expert/s55e.h"
#include "ui/form/Forms.h"

#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;
using namespace stages;

class S55eTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Runs all three steps of the chain, returning null at the first one that fails.
    s55e* open() {
        s55* const first = chain::start(*game);
        s55a* const second = first ? chain::solve(*first) : nullptr;
        s55b* const third = second ? chain::solve(*game, *second) : nullptr;
        return third ? chain::solve(*third) : nullptr;
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(expert::recordWith({1, 2, 3, 4})); }
    void cleanup() { game.reset(); }

    void fiveCountsDownAndUncoversTheClearButton_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("covered");
        QTest::newRow("one") << 1 << u"4"_s << true;
        QTest::newRow("four") << 4 << u"1"_s << true;
        QTest::newRow("five") << 5 << u"0"_s << false;
    }
    void fiveCountsDownAndUncoversTheClearButton() {
        QFETCH(int, clicks);
        QFETCH(QString, caption);
        QFETCH(bool, covered);
        s55e* const form = open();
        QVERIFY(form);
        // Command2 sits over Command1 at the same centre. Each click there counts Command2's
        // caption down from 5. At 0 it hides, and the same point then hits Command1.
        const QPoint middle = play::centre(form->Command2);
        QCOMPARE(play::controlAt(*form, middle), form->Command2);
        for (int i = 0; i < clicks; ++i)
            play::clickAt(*form, middle);
        QCOMPARE(form->Command2->caption(), caption);
        QCOMPARE(form->Command2->visible(), covered);
        QCOMPARE(play::controlAt(*form, middle), (covered ? form->Command2 : form->Command1));
        QVERIFY(game->desktop.boxes.isEmpty());
        // Uncovering does not clear: no box appears and s55e stays loaded until Command1 is
        // actually pressed.
        QVERIFY(ui::forms().find<s55e>());
    }

    // The covered clear button holds the focus: the space bar clears at once.
    void theSpaceBarClearsAtOnce() {
        s55e* const form = open();
        QVERIFY(form);
        // Command1 holds the focus even while Command2 covers it, so a single key press reaches
        // it.
        QCOMPARE(form->window()->focusWidget(), form->Command1->widget());
        QVERIFY(form->Command2->visible());
        play::verifyFirstClear(*game, *form, 5, 5, u"そして、今 最後の試練が・・・"_s,
                               [&] { QTest::keyClick(form->window()->windowHandle(), Qt::Key_Space); });
        auto* main = ui::forms().find<shell::MainForm>();
        QCOMPARE(main->Combo1->list(5), u"6.ファイナル"_s);
    }

    void closingItUnloadsTheWholeChain() {
        s55e* const form = open();
        QVERIFY(form);
        // Five forms are loaded: main plus the four windows of the chain.
        QCOMPARE(ui::forms().count(), 5);
        form->window()->close();
        gui::settle();
        QCOMPARE(ui::forms().count(), 1);
        QVERIFY(ui::forms().find<shell::MainForm>()->isVisible());
        // Closing the last window stores the same early-exit entry as closing any other window of
        // the chain.
        QCOMPARE(play::savedStage(*game, 5, 5), (QList<int>{1, ruvo::kFalse, 0}));
    }
};

RUVO_TEST(S55eTest)
#include "S55eTest.moc"
