// Intermediate stage 1: the icon lies in a window left of the screen that the scroll bar moves
// but never brings into view; the player moves it with the window manager.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/intermediate/s23.h"
#include "stages/intermediate/s23a.h"
#include "ui/form/Forms.h"
#include "ui/form/ToolFrame.h"
#include "ui/form/WindowMenu.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s23;
using stages::s23a;

class S23Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    s23* start() {
        game->startStage(3, 1);
        return ui::forms().find<s23>();
    }

    static s23a* hidden() { return ui::forms().find<s23a>(); }

    // Where the hidden window's client area and icon lie on the screen, in pixels.
    static QRect clientOnScreen(const s23a& w) {
        return QRect(w.clientArea()->mapToGlobal(QPoint(0, 0)), w.clientArea()->size());
    }
    static QRect iconOnScreen(const s23a& w) {
        const QRect icon = play::pixels(w.Image1);
        return QRect(w.clientArea()->mapToGlobal(icon.topLeft()), icon.size());
    }

    static void closeHidden() {
        s23a* w = hidden();
        QVERIFY(w);
        w->window()->close();
        gui::settle();
        QVERIFY(!hidden());
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void hiddenWindowOpensLeftOfTheScreen() {
        s23* const opened = start();
        QVERIFY(opened);
        s23& form = *opened;
        s23a* w = hidden();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->caption(), u"隠しウインドウ"_s);
        QCOMPARE(w->left(), -2385 - w->frameLeft());
        QCOMPARE(w->top(), 300 - w->frameTop());
        QCOMPARE(w->scaleWidth(), 1470);
        QCOMPARE(w->scaleHeight(), 480);
        QVERIFY(clientOnScreen(*w).right() < 0);
        // A sizable tool window, kept out of the task bar.
        QVERIFY(!w->showInTaskbar());
        QVERIFY(w->window()->minimumSize() != w->window()->maximumSize());
        // The stage itself opens in front.
        QVERIFY(form.isVisible());
        gui::settle();
        QCOMPARE(QApplication::activeWindow(), form.window());
        QCOMPARE(form.HScroll1->value(), -2550);
    }

    // No value of the scroll bar brings any of the client area on screen.
    void everyValueKeepsTheIconOffScreen() {
        s23* const opened = start();
        QVERIFY(opened);
        s23& form = *opened;
        // From the top down, so that every value is a change.
        for (int v = form.HScroll1->max(); v >= form.HScroll1->min(); --v) {
            form.HScroll1->setValue(v);
            s23a* w = hidden();
            QVERIFY(w);
            QCOMPARE(w->left(), v);
            QVERIFY2(clientOnScreen(*w).right() < 0, qPrintable(QString::number(v)));
            QVERIFY(iconOnScreen(*w).right() < -5);
        }
        QCOMPARE(form.HScroll1->value(), -2550);
    }

    void keysAndArrowsMoveTheHiddenWindow() {
        s23* const opened = start();
        QVERIFY(opened);
        s23& form = *opened;
        form.HScroll1->setFocus();
        QTest::keyClick(form.HScroll1->widget(), Qt::Key_End);
        QCOMPARE(hidden()->left(), -1550);
        QTest::keyClick(form.HScroll1->widget(), Qt::Key_Left);
        QCOMPARE(hidden()->left(), -1551);
        play::clickScrollBarPart(form.HScroll1->bar(), QStyle::SC_ScrollBarSubLine);
        QCOMPARE(hidden()->left(), -1552);
        QVERIFY(clientOnScreen(*hidden()).right() < 0);
    }

    // Dragging moves the window live; letting go brings it to the front as the active window.
    void draggingMovesItLiveAndReleaseActivatesIt() {
        s23* const opened = start();
        QVERIFY(opened);
        s23& form = *opened;
        QScrollBar* bar = form.HScroll1->bar();
        const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        QList<int> lefts;
        bool followed = true;
        play::dragThumb(bar, QPoint(groove.center().x(), groove.center().y()), [&] {
            lefts << hidden()->left();
            followed = followed && hidden()->left() == form.HScroll1->value();
        });
        QVERIFY(followed);
        QVERIFY(lefts.size() > 3);
        QVERIFY(lefts.first() < lefts.last());
        QCOMPARE(hidden()->left(), form.HScroll1->value());
        QVERIFY(form.HScroll1->value() > -2550);
        gui::settle();
        QCOMPARE(QApplication::activeWindow(), hidden()->window());
        QVERIFY(clientOnScreen(*hidden()).right() < 0);
    }

    // The hidden window has no Unload handler: closing it ends nothing, and the next Change
    // opens it again at the scroll bar's new value.
    void closedHiddenWindowComesBackAtTheNewValue_data() {
        QTest::addColumn<bool>("drag");
        QTest::newRow("arrow") << false;
        QTest::newRow("thumb dragged") << true;
    }
    void closedHiddenWindowComesBackAtTheNewValue() {
        QFETCH(bool, drag);
        s23* const opened = start();
        QVERIFY(opened);
        s23& form = *opened;
        closeHidden();
        QVERIFY(form.isVisible());
        QVERIFY(!ui::forms().find<shell::MainForm>()->isVisible());
        QVERIFY(game->desktop.boxes.isEmpty());
        gui::settle();
        QVERIFY(!hidden());

        QScrollBar* bar = form.HScroll1->bar();
        if (drag) {
            const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
            play::dragThumb(bar, QPoint(groove.right() - 10, groove.center().y()));
        } else {
            play::clickScrollBarPart(bar, QStyle::SC_ScrollBarAddLine);
        }
        s23a* again = hidden();
        QVERIFY(again);
        QVERIFY(again->isVisible());
        QCOMPARE(again->left(), form.HScroll1->value());
        QVERIFY(form.HScroll1->value() > -2550);
        QCOMPARE(again->top(), 300 - again->frameTop());
        gui::settle();
        QCOMPARE(QApplication::activeWindow(), again->window());
    }

    // The player moves the window into view with the window manager and clicks the icon.
    void movedIntoViewTheIconClears() {
        s23* const opened = start();
        QVERIFY(opened);
        s23& form = *opened;
        play::clickScrollBarPart(form.HScroll1->bar(), QStyle::SC_ScrollBarAddLine);
        play::wmMoveTo(*hidden(), QPoint(200, 150));
        s23a* w = hidden();
        QVERIFY(clientOnScreen(*w).left() >= 0);
        QCOMPARE(w->left() + w->frameLeft(), ui::toTwips(clientOnScreen(*w).left()));
        // The scroll bar still has the last word on where the window is.
        play::clickScrollBarPart(form.HScroll1->bar(), QStyle::SC_ScrollBarAddLine);
        QCOMPARE(w->left(), -2548);
        QVERIFY(clientOnScreen(*w).right() < 0);
        play::wmMoveTo(*w, QPoint(300, 200));
        play::verifyFirstClear(*game, form, 3, 1, u"がんばれよ！！"_s, [w] { play::clickOn(w->Image1); });
        QVERIFY(!hidden());
    }

    // The mouse route: at the bar's end one column of the frame is on the screen; dragged, it widens
    // the window until its caption shows, and the caption drags the icon into view.
    void theSliverWidensTheWindowAndTheCaptionDragsItIn() {
        s23* const opened = start();
        QVERIFY(opened);
        s23& form = *opened;
        form.HScroll1->setValue(form.HScroll1->max());
        s23a* w = hidden();
        QVERIFY(w && w->gameFrame());
        QWindow* window = w->window()->windowHandle();
        const QRect outer = w->window()->geometry();
        QCOMPARE(outer.right(), 0);
        auto drag = [&](QPoint fromScreen, QPoint toScreen) {
            QTest::mousePress(window, Qt::LeftButton, {}, w->window()->mapFromGlobal(fromScreen));
            for (int i = 1; i <= 5; ++i)
                QTest::mouseMove(window,
                                 w->window()->mapFromGlobal(fromScreen + (toScreen - fromScreen) * i / 5));
            QTest::mouseRelease(window, Qt::LeftButton, {}, w->window()->mapFromGlobal(toScreen));
        };
        drag({0, outer.center().y()}, {150, outer.center().y()});
        QCOMPARE(w->window()->geometry().right(), 150);
        QCOMPARE(w->window()->geometry().left(), outer.left());
        QVERIFY(iconOnScreen(*w).right() < 0);
        drag({100, outer.top() + 10}, {300, outer.top() + 10});
        QVERIFY(iconOnScreen(*w).left() > 0);
        QCOMPARE(w->left(), ui::toTwips(outer.left() + 200));
        play::verifyFirstClear(*game, form, 3, 1, u"がんばれよ！！"_s, [w] { play::clickOn(w->Image1); });
    }

    // The keyboard route: after a Change the hidden window has the keyboard; its window menu's
    // 移動 and the arrows bring it into view, Enter leaves it there.
    void theWindowMenuMovesItIntoView() {
        s23* const opened = start();
        QVERIFY(opened);
        s23& form = *opened;
        play::clickScrollBarPart(form.HScroll1->bar(), QStyle::SC_ScrollBarAddLine);
        s23a* w = hidden();
        QVERIFY(w && w->gameFrame());
        QTRY_COMPARE(QApplication::activeWindow(), w->window());
        QWindow* window = w->window()->windowHandle();
        QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = w->gameFrame()->windowMenu().menu();
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_M);
        QTRY_VERIFY(w->gameFrame()->windowMenu().tracking());
        while (iconOnScreen(*w).left() < 0)
            QTest::keyClick(window, Qt::Key_Right);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(!w->gameFrame()->windowMenu().tracking());
        QCOMPARE(w->left(), ui::toTwips(w->window()->geometry().left()));
        play::verifyFirstClear(*game, form, 3, 1, u"がんばれよ！！"_s, [w] { play::clickOn(w->Image1); });
    }

    void closingTheStageClosesTheHiddenWindowToo() {
        s23* const opened = start();
        QVERIFY(opened);
        opened->window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find<s23>());
        QVERIFY(!hidden());
        QCOMPARE(ui::forms().count(), 1);
        QVERIFY(ui::forms().find<shell::MainForm>()->isVisible());
    }
};

RUVO_TEST(S23Test)
#include "S23Test.moc"
