// The beginner level as the main window offers it: which window each button opens, the try it
// counts, and the way back when the player gives up.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "ui/form/Forms.h"

#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

// Each test gets a fresh fixture from init, so the saved record starts with no tries and no
// clears. The same five rows drive both the opening check and the give-up check.
class BeginnerTableTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void buttonOpensItsStageAndCountsTheTry_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::newRow("1") << 1 << u"s21"_s << u"初級1"_s;
        QTest::newRow("2") << 2 << u"s22"_s << u"初級2"_s;
        // Button 3 opens s31 rather than an s23 form, so the form name comes from the row and is
        // not derived from the button number.
        QTest::newRow("3 opens s31") << 3 << u"s31"_s << u"初級3"_s;
        QTest::newRow("4") << 4 << u"s24"_s << u"初級4"_s;
        QTest::newRow("5") << 5 << u"s25"_s << u"初級5"_s;
    }
    void buttonOpensItsStageAndCountsTheTry() {
        QFETCH(int, button);
        QFETCH(QString, form);
        QFETCH(QString, caption);
        game->startStage(2, button);
        play::verifyStageOpened(*game, 2, button, form, caption);
    }

    // Giving up: the close box takes the player back with nothing cleared.
    void closeBoxReturnsToMainWithNothingCleared_data() { buttonOpensItsStageAndCountsTheTry_data(); }
    void closeBoxReturnsToMainWithNothingCleared() {
        QFETCH(int, button);
        QFETCH(QString, form);
        game->startStage(2, button);
        ui::Form* stage = ui::forms().find(form);
        QVERIFY(stage);
        // Closing by the close box and then settling lets the stage's close handling run before
        // the checks. The form leaves the registry, the main form is back with its button not
        // bold, no box appears, and the record shows one try with no clear.
        stage->window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find(form));
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->isVisible());
        QVERIFY(!main->stageButtons()[button - 1]->fontBold());
        QVERIFY(game->desktop.boxes.isEmpty());
        const ruvo::Progress saved = play::savedRecord(*game);
        QCOMPARE(saved.tryCount[2][button], int16_t(1));
        QCOMPARE(saved.clearFlag[2][button], ruvo::kFalse);
        QCOMPARE(saved.clearCount, int16_t(0));
    }
};

RUVO_TEST(BeginnerTableTest)
#include "BeginnerTableTest.moc"
