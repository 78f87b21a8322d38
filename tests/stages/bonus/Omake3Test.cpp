// Bonus 3: the bar that widens by one with each round trip of its thumb, played from the keyboard.
#include "BonusPlay.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/bonus/omake3.h"
#include "ui/base/Text.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;
using stages::omake3;

namespace {
// The fixed part of the caption, which comes before the five characters taken from the tag.
const QString kPrefix = u"おまけ3　　　　"_s;
}

class Omake3Test : public QObject {
    Q_OBJECT

    std::unique_ptr<BonusGame> g;

    // Waits for the window to become active because every key in these tests goes to the window
    // handle.
    omake3* start() {
        bonus::open(3);
        omake3* form = ui::forms().find<omake3>();
        if (form)
            (void)QTest::qWaitForWindowActive(form->window());
        return form;
    }

    // The key goes to the window, so it reaches whichever widget holds focus.
    static void key(omake3& form, Qt::Key k) { QTest::keyClick(form.window()->windowHandle(), k); }

    // The player clicks the thumb where it rests, which focuses the bar without moving it.
    static void focusTheBar(omake3& form) {
        QScrollBar* bar = form.HScroll1->bar();
        // Clicking the centre of the thumb focuses the bar without changing its value.
        gui::click(bar, gui::scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center());
    }

private slots:
    void init() { g = std::make_unique<BonusGame>(); }
    void cleanup() { g.reset(); }

    void theHiddenBoxHoldsTheKeysAndTabNeverReachesTheBar() {
        omake3* const opened = start();
        QVERIFY(opened);
        omake3& form = *opened;
        QCOMPARE(form.caption(), u"おまけ3"_s);
        QVERIFY(!ui::forms().find(u"main"_s)->isVisible());
        QCOMPARE(QApplication::focusWidget(), form.Text1->widget());
        // Text1 holds focus and sits at or below scaleHeight, outside the visible client area.
        QVERIFY(form.Text1->top() >= form.scaleHeight());
        key(form, Qt::Key_Right);
        key(form, Qt::Key_Tab);
        key(form, Qt::Key_Right);
        // Tab leaves focus on Text1, and the bar reads 1 with the caption unchanged.
        QCOMPARE(QApplication::focusWidget(), form.Text1->widget());
        QCOMPARE(form.HScroll1->value(), 1);
        QCOMPARE(form.caption(), u"おまけ3"_s);
        QVERIFY(!form.Command1->enabled());
    }

    void ninetySixRoundTripsByKeysOpenTheClearButton() {
        omake3* const opened = start();
        QVERIFY(opened);
        omake3& form = *opened;
        focusTheBar(form);
        QCOMPARE(QApplication::focusWidget(), form.HScroll1->widget());
        QCOMPARE(form.HScroll1->value(), 1);
        QCOMPARE(form.caption(), u"おまけ3"_s);

        // The first trip step by step: the caption follows the value.
        for (int v = 2; v <= 10; ++v) {
            key(form, Qt::Key_Right);
            QCOMPARE(form.caption(), kPrefix + ui::mid(form.tag(), v, 5));
        }
        // At the top end the tag flips to MIN; returning to 1 then widens the bar to 11 and flips
        // the tag to MAX.
        QCOMPARE(form.HScroll1->tag(), u"MIN"_s);
        while (form.HScroll1->value() > 1)
            key(form, Qt::Key_Left);
        QCOMPARE(form.HScroll1->max(), 11);
        QCOMPARE(form.HScroll1->tag(), u"MAX"_s);
        // To the old end, 10, and back is no trip.
        for (int i = 0; i < 9; ++i)
            key(form, Qt::Key_Right);
        QCOMPARE(form.HScroll1->value(), 10);
        key(form, Qt::Key_Home);
        QCOMPARE(form.HScroll1->max(), 11);

        // trips starts at 1 for the trip already made. Each End/Home pair raises the maximum by
        // one, so stopping at 106 takes 106 - 10 = 96 trips.
        int trips = 1;
        while (form.HScroll1->max() < 106) {
            key(form, Qt::Key_End);
            QVERIFY(!form.Command1->enabled());
            key(form, Qt::Key_Home);
            ++trips;
            QCOMPARE(form.HScroll1->max(), 10 + trips);
        }
        QCOMPARE(trips, 96);
        // The limit holds: one more trip leaves it at 106.
        key(form, Qt::Key_End);
        key(form, Qt::Key_Home);
        QCOMPARE(form.HScroll1->max(), 106);

        // Only the value 106 shows the ending and enables Command1; stepping off it disables the
        // button again.
        key(form, Qt::Key_End);
        QCOMPARE(form.HScroll1->value(), 106);
        QCOMPARE(form.caption(), kPrefix + u"おわりだよ"_s);
        QVERIFY(form.Command1->enabled());
        key(form, Qt::Key_Left);
        QVERIFY(!form.Command1->enabled());
        key(form, Qt::Key_Right);
        QVERIFY(form.Command1->enabled());
        QVERIFY(g->game->desktop.boxes.isEmpty());

        play::clickOn(form.Command1);
        QCOMPARE(g->game->desktop.boxes.size(), 1);
        QCOMPARE(g->game->desktop.boxes[0].title, u"問題クリア！！"_s);
        QCOMPARE(g->game->desktop.boxes[0].text, u"もうネタ切れです"_s);
        bonus::verifyBackWithNothingRecorded(*g);
    }

    void theCaptionShowsFiveCharactersFromTheValue_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("start: spaces") << 2 << u"　　　　　"_s;
        QTest::newRow("24: the dots") << 24 << u"・・・　　"_s;
        QTest::newRow("33: the half-width dot") << 33 << u"･　　・　"_s;
        QTest::newRow("106: the end") << 106 << u"おわりだよ"_s;
    }
    void theCaptionShowsFiveCharactersFromTheValue() {
        QFETCH(int, value);
        QFETCH(QString, shown);
        omake3* const opened = start();
        QVERIFY(opened);
        omake3& form = *opened;
        // The tag's length is pinned so that the slices the caption shows, up to value 106, stay
        // within it.
        QCOMPARE(ui::len(form.tag()), 110);
        // The maximum is raised first because the bar starts at 10, and a value of 106 would not
        // fit until it is raised.
        form.HScroll1->setMax(106);
        form.HScroll1->setValue(value);
        QCOMPARE(form.caption(), kPrefix + shown);
    }

    void closingReturnsToTheMainWindow() {
        omake3* const opened = start();
        QVERIFY(opened);
        opened->window()->close();
        bonus::verifyBackWithNothingRecorded(*g);
    }
};

RUVO_TEST(Omake3Test)
#include "Omake3Test.moc"
