// Beginner stage 4: the window grows on its timer, fast only in the scroll bar's middle band,
// until the icon below it comes into view.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/beginner/s24.h"
#include "ui/form/Forms.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s24;

namespace {

// The player sets the bar to value with the arrow keys, one step at a time.
void scrollTo(s24& form, int value) {
    // For values above 500, the End key first jumps to the bar's maximum, so reaching a high value
    // takes fewer Up steps than climbing from the start.
    QScrollBar* bar = form.VScroll1->bar();
    if (value > 500)
        QTest::keyClick(bar, Qt::Key_End);
    while (bar->value() < value)
        QTest::keyClick(bar, Qt::Key_Down);
    while (bar->value() > value)
        QTest::keyClick(bar, Qt::Key_Up);
}

// How many ticks of step twips take the window's height past the stopping height.
int ticksToStop(int height, int step) {
    // Each height at or below 3540 costs one tick. For example, from 3500 with step 5, the heights
    // 3500 to 3540 give 9 ticks and the window stops at 3545.
    int ticks = 0;
    for (; height <= 3540; height += step)
        ++ticks;
    return ticks;
}

} // namespace

class S24Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // The player starts the stage from the main window; null when it did not open.
    s24* start() {
        game->startStage(2, 4);
        return ui::forms().find<s24>();
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void growsByTheSpeedOfTheBar_data() {
        QTest::addColumn<int>("value"); // 0: the bar left alone
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("step");
        // Values 1 to 300 and 700 upward give a 2000 tick growing by 2; values 301 to 699 give a
        // 200 tick growing by 5. An untouched bar reads 1 yet keeps a 1000 tick, unlike a bar
        // moved back to 1, so the speed is set only when the bar changes.
        QTest::newRow("left alone") << 0 << 1000 << 2;
        QTest::newRow("back at 1") << 1 << 2000 << 2;
        QTest::newRow("300") << 300 << 2000 << 2;
        QTest::newRow("301") << 301 << 200 << 5;
        QTest::newRow("500") << 500 << 200 << 5;
        QTest::newRow("699") << 699 << 200 << 5;
        QTest::newRow("700") << 700 << 2000 << 2;
        QTest::newRow("1000") << 1000 << 2000 << 2;
    }
    void growsByTheSpeedOfTheBar() {
        QFETCH(int, value);
        QFETCH(int, interval);
        QFETCH(int, step);
        s24* const opened = start();
        QVERIFY(opened);
        s24& form = *opened;
        // Down then Up runs the bar's change handling while leaving its value at 1.
        if (value == 1) {
            QTest::keyClick(form.VScroll1->bar(), Qt::Key_Down);
            QTest::keyClick(form.VScroll1->bar(), Qt::Key_Up);
        } else if (value > 1) {
            scrollTo(form, value);
        }
        QCOMPARE(form.VScroll1->value(), value ? value : 1);
        QCOMPARE(form.Timer1->interval(), interval);
        const int height = form.height();
        const int top = form.top();
        const int windowTop = form.window()->y();
        // Ten ticks on the fixture's clock add ten steps to the height. The top stays put both in
        // form units and in window pixels, so the window grows only downward.
        game->clock.advance(interval * 10LL);
        QCOMPARE(form.height(), height + 10 * step);
        QCOMPARE(form.top(), top);
        QCOMPARE(form.window()->y(), windowTop);
        // The window follows to the pixel; its edges, not its height, are rounded.
        QVERIFY(qAbs(form.window()->height() - ui::toPixels(form.scaleHeight())) <= 1);
    }

    void growsUntilTheIconShowsThenStopsAndClears_data() {
        QTest::addColumn<int>("value"); // 0: the bar left alone
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("step");
        QTest::newRow("left alone") << 0 << 1000 << 2;
        QTest::newRow("in the fast band") << 500 << 200 << 5;
    }
    void growsUntilTheIconShowsThenStopsAndClears() {
        QFETCH(int, value);
        QFETCH(int, interval);
        QFETCH(int, step);
        s24* const opened = start();
        QVERIFY(opened);
        s24& form = *opened;
        if (value)
            scrollTo(form, value);
        for (const QPoint& spot : play::kIconSpots)
            QVERIFY(!play::reachable(form.Image1, spot.x(), spot.y()));

        // Running ticks - 1 ticks leaves the height at or below 3540 with the timer still on. The
        // last tick passes 3540, lands on stopHeight and turns the timer off.
        const int ticks = ticksToStop(form.height(), step);
        const int stopHeight = form.height() + ticks * step;
        game->clock.advance(qint64(interval) * (ticks - 1));
        QVERIFY(form.Timer1->enabled());
        QVERIFY(form.height() <= 3540);
        game->clock.advance(interval);
        QCOMPARE(form.height(), stopHeight);
        QVERIFY(!form.Timer1->enabled());
        for (const QPoint& spot : play::kIconSpots)
            QVERIFY(play::reachable(form.Image1, spot.x(), spot.y()));

        // The bar still sets the speed, but nothing grows any more.
        scrollTo(form, value == 500 ? 100 : 500);
        // The bar is moved into whichever band the stage was not in. The timer stays off, and a
        // minute of clock time adds nothing to the height.
        QVERIFY(!form.Timer1->enabled());
        game->clock.advance(60'000);
        QCOMPARE(form.height(), stopHeight);

        play::verifyFirstClear(*game, form, 2, 4, u"くじけるな！！"_s,
                               [&] { play::clickAt(form, play::centre(form.Image1)); });
        QVERIFY(!ui::forms().find<s24>());
    }

    void draggingTheThumbIntoTheMiddleIsFastAtOnce() {
        s24* const opened = start();
        QVERIFY(opened);
        s24& form = *opened;
        QScrollBar* bar = form.VScroll1->bar();
        // Pressing on the thumb and dragging it to mid-bar puts the value into the fast band while
        // the button is still down. The interval is already 200 before release.
        const QPoint from = gui::scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
        const QPoint to(from.x(), bar->height() / 2);
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        QTest::mouseMove(bar, to);
        QVERIFY(bar->isSliderDown());
        QVERIFY(form.VScroll1->value() > 300 && form.VScroll1->value() < 700);
        QCOMPARE(form.Timer1->interval(), 200);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
        QCOMPARE(form.Timer1->interval(), 200);
        const int height = form.height();
        game->clock.advance(200 * 3);
        // Three ticks of 200 at step 5 add 15.
        QCOMPARE(form.height(), height + 3 * 5);
    }

    void theOptionButtonsChangeNothing() {
        s24* const opened = start();
        QVERIFY(opened);
        s24& form = *opened;
        const int height = form.height();
        // Clicking Option3 and then Option2 leaves Option2 selected, but the speed stays at the
        // untouched default: four 1000 ticks add 4 × 2 = 8.
        gui::click(form.Option3);
        gui::click(form.Option2);
        QVERIFY(form.Option2->value());
        QCOMPARE(form.Timer1->interval(), 1000);
        QVERIFY(game->desktop.boxes.isEmpty());
        game->clock.advance(1000 * 4);
        QCOMPARE(form.height(), height + 4 * 2);
    }
};

RUVO_TEST(S24Test)
#include "S24Test.moc"
