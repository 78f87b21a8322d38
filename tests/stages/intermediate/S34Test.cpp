// Intermediate stage 4: six invisible spots beep under the pointer and turn black on a click;
// the sixth black spot shows the icon.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/intermediate/s34.h"
#include "ui/form/Forms.h"

#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s34;

// Every test function, and every data row, gets a new GameFixture from init, which cleanup
// destroys. Each then opens level 3 stage 4 through start and plays it with pointer events sent to
// pixel positions.
class S34Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Returns null if no s34 form is loaded after the stage starts, so every caller checks it with
    // QVERIFY before using it.
    s34* start() {
        game->startStage(3, 4);
        return ui::forms().find<s34>();
    }

    // The click goes to the centre of spot index's rectangle through the form, so whatever control
    // lies at that pixel receives it. The index must fall within Label1.
    static void clickSpot(s34& form, int index) { play::clickAt(form, play::centre(form.Label1[index])); }

    // Counts the spots whose back colour is exactly black. The result runs from 0 to the size of
    // Label1.
    static int blackSpots(const s34& form) {
        return int(std::count_if(form.Label1.begin(), form.Label1.end(),
                                 [](ui::Label* l) { return l->backColor() == QColor(Qt::black); }));
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    // A spot is visible but has no caption and the same colour as the form, so only the pointer
    // can find it. controlAt shows that no other control covers its centre.
    void spotsCannotBeSeen() {
        s34* const opened = start();
        QVERIFY(opened);
        s34& form = *opened;
        QVERIFY(!form.Image1->visible());
        for (ui::Label* spot : form.Label1) {
            QVERIFY(spot->visible());
            QVERIFY(spot->caption().isEmpty());
            QCOMPARE(spot->backColor(), form.backColor());
            QCOMPARE(play::controlAt(form, play::centre(spot)), spot);
        }
        // If the form were black, a found spot would look the same as one not yet found.
        QVERIFY(form.backColor() != QColor(Qt::black));
    }

    // Each report of the pointer over a spot not yet found beeps; a found spot is silent.
    void passingOverASpotBeepsUntilItIsFound() {
        s34* const opened = start();
        QVERIFY(opened);
        s34& form = *opened;
        const QRect spot = play::pixels(form.Label1[0]);
        const int y = spot.center().y();
        // x runs from left-5 to right+5 inclusive, which is width+10 positions. Exactly width of
        // them fall inside the spot: a 40-pixel spot gets 50 moves and expects 40 beeps, one for
        // each move report inside it.
        auto sweep = [&] {
            for (int x = spot.left() - 5; x <= spot.right() + 5; ++x)
                play::moveTo(form, QPoint(x, y));
        };
        sweep();
        QCOMPARE(game->desktop.beeps, spot.width());
        // The click finds the spot, so a second identical sweep must add no beeps.
        clickSpot(form, 0);
        const int before = game->desktop.beeps;
        sweep();
        QCOMPARE(game->desktop.beeps, before);
        // Neither beeping nor finding a single spot opens a box.
        QVERIFY(game->desktop.boxes.isEmpty());
    }

    // The icon comes with the sixth distinct spot, whichever it is, the small one included.
    void sixthSpotShowsTheIconAndClears_data() {
        // One row for each spot, naming the spot that is clicked last.
        QTest::addColumn<int>("last");
        for (int i = 0; i < 6; ++i)
            QTest::addRow("Label1(%d) last", i) << i;
    }
    void sixthSpotShowsTheIconAndClears() {
        QFETCH(int, last);
        s34* const opened = start();
        QVERIFY(opened);
        s34& form = *opened;
        // The other five are clicked first. Each must turn black at once while the icon stays
        // hidden.
        for (int i = 0; i < 6; ++i) {
            if (i == last)
                continue;
            clickSpot(form, i);
            QCOMPARE(form.Label1[i]->backColor(), QColor(Qt::black));
            QVERIFY(!form.Image1->visible());
        }
        QCOMPARE(blackSpots(form), 5);
        clickSpot(form, last);
        QVERIFY(form.Image1->visible());
        // The icon now takes the hit at its centre, so the player can click it.
        QCOMPARE(play::controlAt(form, play::centre(form.Image1)), form.Image1);
        play::verifyFirstClear(*game, form, 3, 4, u"かゆい所を探すような問題です"_s,
                               [&] { play::clickOn(form.Image1); });
    }

    // Fourteen clicks reach only five distinct spots (spot 0 six times, spots 1 to 4 twice each).
    // A counter of clicks would already have reached six and shown the icon.
    void clickingAFoundSpotAgainCountsNothing() {
        s34* const opened = start();
        QVERIFY(opened);
        s34& form = *opened;
        for (int n = 0; n < 6; ++n)
            clickSpot(form, 0);
        for (int i = 1; i <= 4; ++i) {
            clickSpot(form, i);
            clickSpot(form, i);
        }
        QCOMPARE(blackSpots(form), 5);
        QVERIFY(!form.Image1->visible());
        // The hidden icon must not take a hit at its centre.
        QVERIFY(play::controlAt(form, play::centre(form.Image1)) != form.Image1);
        clickSpot(form, 5);
        QVERIFY(form.Image1->visible());
    }

    // The bare window between the spots does nothing.
    void clickingTheBareWindowDoesNothing() {
        s34* const opened = start();
        QVERIFY(opened);
        s34& form = *opened;
        // Neither this point, given in twips, nor the hidden icon's centre is a spot. Neither
        // click may blacken anything, beep, open a box or unload the stage.
        play::clickAt(form, play::atTwips(1500, 1500));
        play::clickAt(form, play::centre(form.Image1));
        QCOMPARE(blackSpots(form), 0);
        QCOMPARE(game->desktop.beeps, 0);
        QVERIFY(game->desktop.boxes.isEmpty());
        QVERIFY(ui::forms().find<s34>());
    }
};

RUVO_TEST(S34Test)
#include "S34Test.moc"
