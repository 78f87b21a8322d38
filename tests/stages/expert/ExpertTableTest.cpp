// The expert level as the main window offers it: listed from 20 clears, which window buttons 1 to
// 3 open, the try they count, and the way back when the player gives up.
#include "ExpertPlay.h"
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "ui/form/Forms.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Each test starts from a record with levels 1 to 4 cleared, 20 clears and no expert stage.
class ExpertTableTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

private slots:
    void init() { game = std::make_unique<GameFixture>(expert::recordWith()); }
    void cleanup() { game.reset(); }

    void theLevelIsListedFromTwentyClears() {
        shell::MainForm& main = game->openMain();
        // Five entries appear, with level 5 at index 4.
        QCOMPARE(main.Combo1->listCount(), 5);
        QCOMPARE(main.Combo1->list(4), u"5.最上級"_s);
        game->chooseLevel(5);
        // Buttons 1 to 4 are enabled on level 5, while Command5 stays disabled.
        for (int n = 1; n <= 4; ++n)
            QVERIFY(main.stageButtons()[n - 1]->enabled());
        QVERIFY(!main.Command5->enabled());
    }

    void buttonOpensItsStageAndCountsTheTry_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::newRow("1") << 1 << u"s51"_s << u"最上級1"_s;
        QTest::newRow("2") << 2 << u"s52"_s << u"最上級2"_s;
        QTest::newRow("3, impossible mode") << 3 << u"s53"_s << u"最上級3 [クリア不可能モード]"_s;
    }
    void buttonOpensItsStageAndCountsTheTry() {
        QFETCH(int, button);
        QFETCH(QString, form);
        QFETCH(QString, caption);
        game->startStage(5, button);
        play::verifyStageOpened(*game, 5, button, form, caption);
        // A failure inside verifyStageOpened does not stop this function, so it returns here
        // before using a form that may be missing.
        if (QTest::currentTestFailed())
            return;

        ui::forms().find(form)->window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find(form));
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->isVisible());
        QCOMPARE(main->Combo1->listIndex(), 4);
        // The stage was not cleared, so its button is not bold.
        QVERIFY(!main->stageButtons()[button - 1]->fontBold());
        const ruvo::Progress saved = play::savedRecord(*game);
        QCOMPARE(saved.clearFlag[5][button], ruvo::kFalse);
        // Opening and leaving the stage keeps the clear count at 20.
        QCOMPARE(saved.clearCount, int16_t(20));
    }
};

RUVO_TEST(ExpertTableTest)
#include "ExpertTableTest.moc"
