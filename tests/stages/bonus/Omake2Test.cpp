// Bonus 2: the operation panel slides five pieces into a question mark over the dot.
#include "BonusPlay.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/bonus/omake2.h"
#include "stages/bonus/omake2a.h"
#include "ui/form/Forms.h"

#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using stages::omake2;
using stages::omake2a;

namespace {
// The player clicks the bar's right (or lower) arrow until it reads value.
void stepTo(ui::ScrollBar* bar, int value) {
    // The bar moves one arrow click at a time, so every value in between is passed and each change
    // handler runs. value must lie within the bar's range for either loop to end.
    while (bar->value() < value)
        play::clickScrollBarPart(bar->bar(), QStyle::SC_ScrollBarAddLine);
    while (bar->value() > value)
        play::clickScrollBarPart(bar->bar(), QStyle::SC_ScrollBarSubLine);
}

// Null when the operation panel is not loaded.
omake2a* panel() {
    return ui::forms().find<omake2a>();
}
} // namespace

// Each test gets a fresh BonusGame. The panel's five bars each move one piece on the stage form.
class Omake2Test : public QObject {
    Q_OBJECT

    std::unique_ptr<BonusGame> g;

    omake2* start() {
        bonus::open(2);
        return ui::forms().find<omake2>();
    }

    // Clicking Label2 opens the panel, or shows the one already loaded.
    static omake2a* openPanel(omake2& form) {
        play::clickOn(form.Label2);
        return panel();
    }

    // Values go in the order HScroll1, HScroll2, HScroll3, VScroll1, VScroll2, so the list needs
    // five entries.
    static void setBars(omake2a& p, const QList<int>& values) {
        stepTo(p.HScroll1, values[0]);
        stepTo(p.HScroll2, values[1]);
        stepTo(p.HScroll3, values[2]);
        stepTo(p.VScroll1, values[3]);
        stepTo(p.VScroll2, values[4]);
    }

private slots:
    void init() { g = std::make_unique<BonusGame>(); }
    void cleanup() { g.reset(); }

    void onlyTheDotShowsAtFirst() {
        omake2* const opened = start();
        QVERIFY(opened);
        omake2& form = *opened;
        QCOMPARE(form.caption(), u"おまけ2"_s);
        QVERIFY(!ui::forms().find(u"main"_s)->isVisible());
        QVERIFY(!panel());
        // Each piece's 15-twip sliver inside the edge lies under its mask.
        for (int i = 0; i < 5; ++i) {
            const ui::Label* piece = form.Label1[i];
            // A piece with a negative left sticks out past the left edge, so it is probed near its
            // right side (width - 8). Any other piece is probed near its bottom (height - 8).
            // Either way the probe hits the sliver inside the client area, which must be masked.
            const bool leftEdge = piece->left() < 0;
            QVERIFY(!play::reachable(piece, leftEdge ? piece->width() - 8 : 40,
                                     leftEdge ? 40 : piece->height() - 8));
        }
        // Label1[5] is the dot, the only piece in reach at first.
        QVERIFY(play::reachable(form.Label1[5], 110, 110));
        QCOMPARE(play::toolTipShown(form.Label1[5]), u"わからねーか？　わかんねーだろうなー"_s);
        QCOMPARE(play::toolTipShown(form.Label2), u"ここをクリックすると操作パネルが表示されます"_s);
    }

    void theRightBarsDrawTheQuestionMarkAndClear() {
        omake2* const opened = start();
        QVERIFY(opened);
        omake2& form = *opened;
        omake2a* const p = openPanel(form);
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->caption(), u"操作パネル"_s);
        // Each piece sits at its bar's value times 120 twips. For example, HScroll3 at 3 puts
        // Label1[0] at 360, HScroll2 at 17 puts Label1[2] at 2040, and VScroll2 at 2 puts
        // Label1[1] at 240.
        setBars(*p, {10, 17, 3, 9, 2});
        QCOMPARE(form.Label1[0]->left(), 360);
        QCOMPARE(form.Label1[1]->top(), 240);
        QCOMPARE(form.Label1[2]->left(), 2040);
        QCOMPARE(form.Label1[3]->top(), 1080);
        QCOMPARE(form.Label1[4]->left(), 1200);
        QVERIFY(!form.Image1->visible());

        // Enter presses the default button, 完成.
        QTest::keyClick(p->window()->windowHandle(), Qt::Key_Return);
        QVERIFY(form.Image1->visible());
        QVERIFY(!p->Command1->enabled());
        QVERIFY(g->game->desktop.boxes.isEmpty());

        // The panel, centred, covers the icon until the player moves it aside.
        play::wmMoveBy(*p, {0, 200});
        play::clickOn(form.Image1);
        QCOMPARE(g->game->desktop.boxes.size(), 1);
        QCOMPARE(g->game->desktop.boxes[0].title, u"問題クリア！！"_s);
        QCOMPARE(g->game->desktop.boxes[0].text, u"いい問題だ　(by VELDOR)"_s);
        bonus::verifyBackWithNothingRecorded(*g);
    }

    void oneWrongBarAndCompleteDoesNothing_data() {
        QTest::addColumn<QList<int>>("bars");
        // Each wrong row differs from the solution by one step on one bar; the last row leaves
        // every bar untouched.
        QTest::newRow("HScroll1 at 9") << QList<int>{9, 17, 3, 9, 2};
        QTest::newRow("HScroll3 at 4") << QList<int>{10, 17, 4, 9, 2};
        QTest::newRow("VScroll2 at 1") << QList<int>{10, 17, 3, 9, 1};
        QTest::newRow("all at 0") << QList<int>{0, 0, 0, 0, 0};
    }
    void oneWrongBarAndCompleteDoesNothing() {
        QFETCH(QList<int>, bars);
        omake2* const opened = start();
        QVERIFY(opened);
        omake2a* const p = openPanel(*opened);
        QVERIFY(p);
        setBars(*p, bars);
        play::clickOn(p->Command1);
        QVERIFY(!opened->Image1->visible());
        QVERIFY(p->Command1->enabled());
        QVERIFY(g->game->desktop.boxes.isEmpty());
    }

    void aDraggedThumbCarriesItsPieceBeyondTheEdge() {
        omake2* const opened = start();
        QVERIFY(opened);
        omake2& form = *opened;
        omake2a* const p = openPanel(form);
        QVERIFY(p);
        QScrollBar* bar = p->HScroll3->bar();
        int steps = 0;
        // The thumb is dragged to the far right of the bar. At every step of the drag the piece
        // must follow, at value × 120.
        play::dragThumb(bar, {bar->width() - 1, bar->height() / 2}, [&] {
            QCOMPARE(form.Label1[0]->left(), p->HScroll3->value() * 120);
            ++steps;
        });
        QVERIFY(steps > 5);
        // At 22, the end of the bar, the piece lands at 22 × 120 = 2640.
        QCOMPARE(p->HScroll3->value(), 22);
        QCOMPARE(form.Label1[0]->left(), 2640); // past the client width, 2565
    }

    void aReopenedPanelStartsAtZeroAndThePiecesStay() {
        omake2* const opened = start();
        QVERIFY(opened);
        omake2& form = *opened;
        omake2a* p = openPanel(form);
        QVERIFY(p);
        setBars(*p, {10, 17, 3, 9, 2});
        // Closing the panel drops its bar values but leaves the pieces where they were put.
        p->window()->close();
        gui::settle();
        QVERIFY(!panel());
        QVERIFY(form.isVisible()); // closing the panel closes only the panel

        p = openPanel(form);
        QVERIFY(p && p->isVisible());
        for (const ui::ScrollBar* bar : {p->HScroll1, p->HScroll2, p->HScroll3, p->VScroll1, p->VScroll2})
            QCOMPARE(bar->value(), 0);
        QCOMPARE(form.Label1[0]->left(), 360);
        QCOMPARE(form.Label1[1]->top(), 240);
        QCOMPARE(form.Label1[2]->left(), 2040);
        QCOMPARE(form.Label1[3]->top(), 1080);
        QCOMPARE(form.Label1[4]->left(), 1200);
        // The picture is right but the panel reads its own bars: 完成 does nothing now.
        play::clickOn(p->Command1);
        QVERIFY(!form.Image1->visible());
        // A piece moves only when its own bar changes.
        stepTo(p->HScroll1, 1);
        QCOMPARE(form.Label1[4]->left(), 120);
        QCOMPARE(form.Label1[2]->left(), 2040);
    }

    void clickingTheSpotAgainKeepsTheOpenPanel() {
        omake2* const opened = start();
        QVERIFY(opened);
        omake2a* const p = openPanel(*opened);
        QVERIFY(p);
        stepTo(p->VScroll1, 4);
        // Hiding keeps the panel loaded, so clicking the spot shows the same instance with
        // VScroll1 still at 4.
        p->hide();
        QCOMPARE(openPanel(*opened), p);
        QVERIFY(p->isVisible());
        QCOMPARE(p->VScroll1->value(), 4);
    }

    void closingTheStageClosesThePanel() {
        omake2* const opened = start();
        QVERIFY(opened);
        QVERIFY(openPanel(*opened));
        // Closing the stage must also unload the panel, which the helper checks among the bonus
        // forms.
        opened->window()->close();
        bonus::verifyBackWithNothingRecorded(*g);
    }
};

RUVO_TEST(Omake2Test)
#include "Omake2Test.moc"
