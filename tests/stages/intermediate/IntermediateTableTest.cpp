// The intermediate level as the main window offers it: which window each button opens, the try
// it counts, and the way back when the player gives up.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "ui/form/Forms.h"

#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

class IntermediateTableTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // s32 questions the player before its window opens: nine Yes let it open.
    void answerTheFirstRun(int button) {
        if (button == 2)
            for (int i = 0; i < 9; ++i)
                game->desktop.answer(ui::Answer::Yes);
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void buttonOpensItsStageAndCountsTheTry_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::newRow("1 opens s23") << 1 << u"s23"_s << u"中級1"_s;
        QTest::newRow("2 opens s32") << 2 << u"s32"_s << u"中級2"_s;
        QTest::newRow("3") << 3 << u"s33"_s << u"中級3"_s;
        QTest::newRow("4") << 4 << u"s34"_s << u"中級4"_s;
        QTest::newRow("5") << 5 << u"s35"_s << u"中級5"_s;
    }
    void buttonOpensItsStageAndCountsTheTry() {
        QFETCH(int, button);
        QFETCH(QString, form);
        QFETCH(QString, caption);
        answerTheFirstRun(button);
        game->startStage(3, button);
        play::verifyStageOpened(*game, 3, button, form, caption);
    }

    // Giving up: the close box takes the player back with nothing cleared, companions and all.
    void closeBoxReturnsToMainWithNothingCleared_data() { buttonOpensItsStageAndCountsTheTry_data(); }
    void closeBoxReturnsToMainWithNothingCleared() {
        QFETCH(int, button);
        QFETCH(QString, form);
        answerTheFirstRun(button);
        game->startStage(3, button);
        const qsizetype boxes = game->desktop.boxes.size();
        ui::Form* stage = ui::forms().find(form);
        QVERIFY(stage);
        stage->window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find(form));
        QCOMPARE(ui::forms().count(), 1);
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->isVisible());
        QCOMPARE(main->Combo1->listIndex(), 2);
        QVERIFY(!main->stageButtons()[button - 1]->fontBold());
        QCOMPARE(game->desktop.boxes.size(), boxes);
        const ruvo::Progress saved = play::savedRecord(*game);
        QCOMPARE(saved.tryCount[3][button], int16_t(1));
        QCOMPARE(saved.clearFlag[3][button], ruvo::kFalse);
        QCOMPARE(saved.clearCount, int16_t(0));
    }

    // Each opening starts from the design values and counts one more try.
    void reopeningCountsAnotherTry() {
        game->startStage(3, 4);
        ui::forms().find(u"s34"_s)->window()->close();
        gui::settle();
        auto* main = ui::forms().find<shell::MainForm>();
        gui::click(main->stageButtons()[3]);
        QVERIFY(ui::forms().find(u"s34"_s));
        QCOMPARE(play::savedRecord(*game).tryCount[3][4], int16_t(2));
    }
};

RUVO_TEST(IntermediateTableTest)
#include "IntermediateTableTest.moc"
