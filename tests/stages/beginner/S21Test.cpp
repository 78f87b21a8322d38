// Beginner stage 1: the icon beyond the client area's corner, reached by enlarging the window.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/beginner/s21.h"
#include "ui/form/Forms.h"

#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s21;

namespace {

// The player drags the window's border until the client area is this large.
void enlarge(s21& form, int widthTwips, int heightTwips) {
    form.window()->resize(ui::toPixels(widthTwips), ui::toPixels(heightTwips));
    gui::settle();
}

} // namespace

class S21Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // The player starts the stage from the main window; null when it did not open.
    s21* start() {
        game->startStage(2, 1);
        return ui::forms().find<s21>();
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void iconIsOutOfReachInTheDesignSize() {
        s21* const opened = start();
        QVERIFY(opened);
        s21& form = *opened;
        QVERIFY(form.Image1->visible());
        for (const QPoint& spot : play::kIconSpots)
            QVERIFY(!play::reachable(form.Image1, spot.x(), spot.y()));
        // Only the border can change that: the window must be sizable.
        QVERIFY(form.window()->maximumWidth() > form.window()->width());
        QVERIFY(form.window()->maximumHeight() > form.window()->height());
    }

    void enlargingTheWindowBringsTheIconIntoReachAndClears() {
        s21* const opened = start();
        QVERIFY(opened);
        s21& form = *opened;
        enlarge(form, 4560, 3120);
        QCOMPARE(form.scaleWidth(), 4560);
        QCOMPARE(form.scaleHeight(), 3120);
        for (const QPoint& spot : play::kIconSpots)
            QVERIFY(play::reachable(form.Image1, spot.x(), spot.y()));
        play::verifyFirstClear(*game, form, 2, 1, u"イジワル問題でした"_s,
                               [&] { play::clickAt(form, play::centre(form.Image1)); });
        QVERIFY(!ui::forms().find<s21>());
    }

    void iconShowsOnlyOnceBothEdgesPassIt_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("shows");
        QTest::newRow("wider only") << 6000 << 2655 << false;
        QTest::newRow("taller only") << 4080 << 4000 << false;
        QTest::newRow("up to its edges") << 4320 << 2880 << false;
        QTest::newRow("a corner past both") << 4400 << 2960 << true;
    }
    void iconShowsOnlyOnceBothEdgesPassIt() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, shows);
        s21* const opened = start();
        QVERIFY(opened);
        s21& form = *opened;
        enlarge(form, width, height);
        // One pixel into the icon's top-left corner, the first of it to come into view.
        QCOMPARE(play::reachable(form.Image1, 15, 15), shows);
        if (!shows) {
            play::clickAt(form, play::at(form.Image1, 15, 15));
            QVERIFY(ui::forms().find<s21>());
            QVERIFY(game->desktop.boxes.isEmpty());
            return;
        }
        // A click on any part that shows clears the stage.
        play::verifyFirstClear(*game, form, 2, 1, u"イジワル問題でした"_s,
                               [&] { play::clickAt(form, play::at(form.Image1, 15, 15)); });
        QVERIFY(!ui::forms().find<s21>());
    }

    void reopeningStartsInTheDesignSizeAndCountsTheTry() {
        s21* const openedFirst = start();
        QVERIFY(openedFirst);
        s21& first = *openedFirst;
        enlarge(first, 4560, 3120);
        first.window()->close();
        gui::settle();
        s21* const openedAgain = start();
        QVERIFY(openedAgain);
        s21& again = *openedAgain;
        QCOMPARE(again.scaleWidth(), 4080);
        QCOMPARE(again.scaleHeight(), 2655);
        QVERIFY(!play::reachable(again.Image1, 120, 120));
        enlarge(again, 4700, 3300);
        play::clickAt(again, play::centre(again.Image1));
        const ruvo::Progress saved = play::savedRecord(*game);
        QCOMPARE(saved.tryCount[2][1], int16_t(2));
        QCOMPARE(saved.firstClearTry[2][1], int16_t(2));
        QCOMPARE(saved.clearFlag[2][1], ruvo::kTrue);
    }
};

RUVO_TEST(S21Test)
#include "S21Test.moc"
