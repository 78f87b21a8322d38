// Advanced stage 1: the hidden window above the screen, lowered by the bar, hidden by the mouse.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/advanced/s41.h"
#include "stages/advanced/s41a.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s41;
using stages::s41a;

class S41Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Starts level 4 stage 1 through the fixture and returns the stage form, or null if it did not
    // open.
    s41* start() {
        game->startStage(4, 1);
        return ui::forms().find<s41>();
    }

    // Looked up fresh each time, because the hidden window can be closed and loaded again during a
    // test.
    static s41a* hidden() { return ui::forms().find<s41a>(); }

    // The player drags the bar's thumb to the bottom; the hidden window comes down with it.
    static void lowerTheWindow(s41& form) {
        QScrollBar* bar = form.VScroll1->bar();
        const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        play::dragThumb(bar, {groove.center().x(), bar->height() - 1});
        // Dragging to the bottom of the groove gives the bar's maximum, 3000.
        QCOMPARE(form.VScroll1->value(), 3000);
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void bothWindowsOpenAndTheHiddenOneIsAboveTheScreen() {
        s41* const form = start();
        QVERIFY(form);
        s41a* const top = hidden();
        QVERIFY(top && top->isVisible() && form->isVisible());
        QCOMPARE(top->caption(), u"隠しウインドウ"_s);
        // The window's height is 1485 + 285 + 45 = 1815, so its bottom lies at -2535 + 1815 =
        // -720, wholly above the screen.
        QCOMPARE(top->top(), -2535);
        QCOMPARE(top->left(), 840);
        QCOMPARE(top->height(), 1485 + 285 + 45);
        // The whole window, frame included, lies above the screen's top edge.
        QVERIFY(top->top() + top->height() < 0);
        QVERIFY(top->window()->geometry().bottom() < 0);
        QVERIFY(!form->Image2->visible());
    }

    void enterOnTheHiddenWindowRevealsTheIconThatClears() {
        s41* const opened = start();
        QVERIFY(opened);
        s41& form = *opened;
        // Shown last, the hidden window is the active one: Enter presses its default button.
        QVERIFY(QTest::qWaitForWindowActive(hidden()->window()));
        QCOMPARE(QApplication::activeWindow(), hidden()->window());
        QTest::keyClick(QApplication::activeWindow()->windowHandle(), Qt::Key_Return);
        QVERIFY(form.Image2->visible());
        QVERIFY(game->desktop.boxes.isEmpty());

        play::verifyFirstClear(*game, form, 4, 1, u"特に言うことはないが、とにかくがんばれ!!"_s,
                               [&] { play::clickOn(form.Image2); });
        QVERIFY(!hidden());
    }

    void theBarLowersTheWindowAndItsButtonRevealsTheIcon() {
        s41* const opened = start();
        QVERIFY(opened);
        s41& form = *opened;
        QScrollBar* bar = form.VScroll1->bar();
        const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        int steps = 0;
        // The window follows the thumb while it is dragged.
        play::dragThumb(bar, {groove.center().x(), bar->height() - 1}, [&] {
            // The window's top follows the bar's value minus 2535 at every drag step; at 3000 this
            // gives 465.
            QCOMPARE(hidden()->top(), form.VScroll1->value() - 2535);
            // The game frames the window: its outer frame stands at Top.
            QCOMPARE(hidden()->window()->geometry().y(), ui::toPixels(form.VScroll1->value() - 2535));
            ++steps;
        });
        // More than ten steps means the window was tracked during the drag, not only at its end.
        QVERIFY(steps > 10);
        QCOMPARE(form.VScroll1->value(), 3000);
        QCOMPARE(hidden()->top(), 465);
        QVERIFY(hidden()->window()->geometry().y() > 0);

        play::clickOn(hidden()->Command1);
        QVERIFY(form.Image2->visible());
        play::verifyFirstClear(*game, form, 4, 1, u"特に言うことはないが、とにかくがんばれ!!"_s,
                               [&] { play::clickOn(form.Image2); });
        QVERIFY(!hidden());
    }

    void theMouseOverTheBareSurfaceHidesTheWindow_data() {
        // Points are in the window's client area, in twips; the label and button rows expect no
        // hiding.
        QTest::addColumn<QPoint>("at"); // client twips
        QTest::addColumn<bool>("hides");
        QTest::newRow("left margin") << QPoint(90, 700) << true;
        QTest::newRow("between label and button") << QPoint(1300, 720) << true;
        QTest::newRow("beside the button") << QPoint(2400, 1000) << true;
        QTest::newRow("below the button") << QPoint(1300, 1420) << true;
        QTest::newRow("over the label") << QPoint(1300, 420) << false;
        QTest::newRow("over the button") << QPoint(1300, 1080) << false;
    }
    void theMouseOverTheBareSurfaceHidesTheWindow() {
        QFETCH(QPoint, at);
        QFETCH(bool, hides);
        s41* const opened = start();
        QVERIFY(opened);
        s41& form = *opened;
        lowerTheWindow(form);
        s41a* const top = hidden();
        // Moves the pointer over the lowered window at the given point, converted from twips.
        play::moveTo(*top, play::atTwips(at.x(), at.y()));
        gui::settle();
        QCOMPARE(top->isVisible(), !hides);
        // Hidden is not closed: the window stays loaded where it was, the bar keeps its value.
        QCOMPARE(hidden(), top);
        QCOMPARE(top->top(), 465);
        QCOMPARE(form.VScroll1->value(), 3000);
        QVERIFY(!form.Image2->visible());
    }

    void theSnowmanBringsTheWindowBackAboveTheScreen() {
        s41* const opened = start();
        QVERIFY(opened);
        s41& form = *opened;
        lowerTheWindow(form);
        // A point near the client area's top-left corner, off the label and button, hides the
        // window.
        play::moveTo(*hidden(), {3, 3});
        QVERIFY(!hidden()->isVisible());

        // The snowman image sets the bar back to 0 and shows the window again at -2535, above the
        // screen.
        play::clickOn(form.Image1);
        QVERIFY(hidden() && hidden()->isVisible());
        QCOMPARE(form.VScroll1->value(), 0);
        QCOMPARE(hidden()->top(), -2535);
        QVERIFY(hidden()->window()->geometry().bottom() < 0);
        QVERIFY(game->desktop.boxes.isEmpty());
    }

    void closingTheStageClosesBothAndReturns() {
        s41* const opened = start();
        QVERIFY(opened);
        opened->window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find<s41>());
        QVERIFY(!hidden());
        // Only the main window remains loaded.
        QCOMPARE(ui::forms().count(), 1);
        QVERIFY(ui::forms().find(u"main"_s)->isVisible());
        QCOMPARE(play::savedStage(*game, 4, 1), (QList<int>{1, ruvo::kFalse, 0}));
    }

    void aClosedHiddenWindowComesBackAfreshWithTheBar() {
        s41* const opened = start();
        QVERIFY(opened);
        s41& form = *opened;
        hidden()->window()->close();
        gui::settle();
        QVERIFY(!hidden());
        QVERIFY(form.isVisible());
        QVERIFY(!ui::forms().find(u"main"_s)->isVisible());

        // Moving it loads it again at its place, but does not show it.
        play::clickScrollBarPart(form.VScroll1->bar(), QStyle::SC_ScrollBarAddLine);
        QCOMPARE(form.VScroll1->value(), 1);
        QVERIFY(hidden());
        QVERIFY(!hidden()->isVisible());
        QCOMPARE(hidden()->top(), 1 - 2535);
        QCOMPARE(hidden()->left(), 840);

        // The snowman then shows it and puts it back at -2535.
        play::clickOn(form.Image1);
        QVERIFY(hidden()->isVisible());
        QCOMPARE(hidden()->top(), -2535);
    }
};

RUVO_TEST(S41Test)
#include "S41Test.moc"
