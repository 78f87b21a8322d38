// Practice 2: the clear icon beyond the right edge, pulled in by the scroll bar's thumb.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/practice/s12.h"
#include "ui/form/Forms.h"

#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s12;

// Each test opens practice stage 2 with a new fixture and moves the clear icon by working the
// scroll bar's parts with the mouse.
class S12Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    s12* start() {
        game->startStage(1, 2);
        return ui::forms().find<s12>();
    }
    // How much of the icon the client area shows, in pixels.
    static QRect iconShown(s12* form) {
        // Empty while the icon lies wholly outside the client area.
        return play::pixels(form->Image1).intersected(form->clientArea()->rect());
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void playerDragsTheThumbLeftAndClicksTheIcon() {
        s12* form = start();
        QVERIFY(form);
        QCOMPARE(form->Image1->left(), 3600);
        QVERIFY(form->Image1->visible());
        // At the start the icon is visible but entirely beyond the client area.
        QVERIFY(iconShown(form).isEmpty());

        QScrollBar* bar = form->HScroll1->bar();
        const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        int followed = 0;
        // The target is 20 pixels past the groove's left end, so the thumb is pinned at 0. At
        // every step the callback checks that left equals value plus 3120, and followed counts
        // steps below 1000 to prove the callback ran during the drag.
        play::dragThumb(bar, {groove.left() - 20, groove.center().y()}, [&] {
            // The icon follows the thumb while it is held.
            QCOMPARE(form->Image1->left(), form->HScroll1->value() + 3120);
            if (form->HScroll1->value() < 1000)
                ++followed;
        });
        QVERIFY(followed > 0);
        QCOMPARE(form->HScroll1->value(), 0);
        QCOMPARE(form->Image1->left(), 3120);
        // At value 0 the whole icon lies inside the client area.
        QCOMPARE(iconShown(form), play::pixels(form->Image1));

        play::verifyFirstClear(*game, *form, 1, 2, u"おみごと！！"_s,
                               [&] { play::clickAt(*form, play::pixels(form->Image1).center()); });
    }

    void arrowsAndTrackMoveTheIconByOneTwip_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("step");
        // Page clicks on the track change the value by one, the same as the arrows.
        QTest::newRow("left arrow") << int(QStyle::SC_ScrollBarSubLine) << -1;
        QTest::newRow("track left of the thumb") << int(QStyle::SC_ScrollBarSubPage) << -1;
        QTest::newRow("right arrow") << int(QStyle::SC_ScrollBarAddLine) << 1;
        QTest::newRow("track right of the thumb") << int(QStyle::SC_ScrollBarAddPage) << 1;
    }
    void arrowsAndTrackMoveTheIconByOneTwip() {
        QFETCH(int, part);
        QFETCH(int, step);
        s12* form = start();
        QVERIFY(form);
        QScrollBar* bar = form->HScroll1->bar();
        if (step > 0) {
            // From the right end there is no room to the right: take the thumb to the middle first.
            const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
            play::dragThumb(bar, groove.center());
        }
        const int before = form->HScroll1->value();
        // The starting value must leave room for three steps in either direction within 0 to 1000.
        QVERIFY(before > 0 && before <= 1000);
        for (int i = 1; i <= 3; ++i) {
            play::clickScrollBarPart(bar, QStyle::SubControl(part));
            QCOMPARE(form->HScroll1->value(), before + i * step);
            // The icon follows each click, keeping left equal to value plus 3120.
            QCOMPARE(form->Image1->left(), before + i * step + 3120);
        }
    }

    void iconShowsOnlyNearTheLeftEnd() {
        s12* form = start();
        QVERIFY(form);
        QScrollBar* bar = form->HScroll1->bar();
        const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        // Dragged halfway the icon is still out of sight; the thumb moved back right hides it again.
        play::dragThumb(bar, groove.center());
        // Even at 315 or more, around the middle, none of the icon shows.
        QVERIFY(form->HScroll1->value() >= 315);
        QVERIFY(iconShown(form).isEmpty());
        play::dragThumb(bar, {groove.left() - 20, groove.center().y()});
        QVERIFY(!iconShown(form).isEmpty());
        // Dragged past the right end, the value stops at 1000, putting the icon's left at 4120.
        play::dragThumb(bar, {groove.right() + 20, groove.center().y()});
        QCOMPARE(form->HScroll1->value(), 1000);
        QCOMPARE(form->Image1->left(), 4120);
        QVERIFY(iconShown(form).isEmpty());
        QVERIFY(game->desktop.boxes.isEmpty());
    }
};

RUVO_TEST(S12Test)
#include "S12Test.moc"
