// Beginner stage 3: "PUSH" shows the icon under the maker's picture; the picture must stay open.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/beginner/s31.h"
#include "ui/form/Forms.h"

#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s31;
using stages::s31a;

// Each test builds a fresh GameFixture in init and drops it in cleanup, so no form or record
// carries over from one test to the next.
class S31Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // The player starts the stage from the main window; null when it did not open.
    s31* start() {
        // Opens level 2, stage 3. find returns null when no s31 is loaded, so every caller checks
        // the result before dereferencing it.
        game->startStage(2, 3);
        return ui::forms().find<s31>();
    }

    // Closes the picture through its window, as the player would, and settles so the close
    // handlers have run before the caller checks the forms. QVERIFY only returns from this helper,
    // so the caller keeps going after a failure.
    static void closePicture() {
        s31a* picture = ui::forms().find<s31a>();
        QVERIFY(picture);
        picture->window()->close();
        gui::settle();
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void pushShowsTheIconUnderThePictureAndTheClearClosesBoth() {
        s31* const opened = start();
        QVERIFY(opened);
        s31& form = *opened;
        // The icon starts hidden; only PUSH reveals it.
        QVERIFY(!form.Image1->visible());
        play::clickAt(form, play::centre(form.Command1));
        s31a* picture = ui::forms().find<s31a>();
        QVERIFY(picture);
        QVERIFY(picture->isVisible());
        QCOMPARE(picture->caption(), u"これが私です"_s);
        // Larger and centred over the stage: it hides the stage completely.
        const QRect stage = form.window()->geometry();
        const QRect over = picture->window()->geometry();
        // Containment together with centres no more than 2 pixels apart (Manhattan distance) is
        // how "centred" is checked, which allows for rounding.
        QVERIFY(over.contains(stage));
        QVERIFY((over.center() - stage.center()).manhattanLength() <= 2);
        QVERIFY(form.Image1->visible());

        // The player drags the picture aside and clicks the icon it uncovers.
        play::wmMoveBy(*picture, QPoint(over.width(), 0));
        QVERIFY(ui::forms().find<s31a>());
        // The probe at (120, 120) inside Image1 shows that a real click there lands on the icon
        // and not on the picture.
        QVERIFY(play::reachable(form.Image1, 120, 120));
        // verifyFirstClear wraps the click and checks the clear message and the record for level
        // 2, stage 3.
        play::verifyFirstClear(*game, form, 2, 3, u"あなたのうまい絵を募集中"_s,
                               [&] { play::clickAt(form, play::centre(form.Image1)); });
        // A clear unloads the picture as well as the stage.
        QVERIFY(!ui::forms().find<s31>());
        QVERIFY(!ui::forms().find<s31a>());
    }

    void closingThePictureHidesTheIconAndPushBringsBothBack() {
        s31* const opened = start();
        QVERIFY(opened);
        s31& form = *opened;
        gui::click(form.Command1);
        closePicture();
        QVERIFY(!ui::forms().find<s31a>());
        QVERIFY(!form.Image1->visible());
        QVERIFY(!play::reachable(form.Image1, 120, 120));
        QVERIFY(form.isVisible());
        // Closing the picture raises no message box.
        QVERIFY(game->desktop.boxes.isEmpty());

        gui::click(form.Command1);
        s31a* picture = ui::forms().find<s31a>();
        QVERIFY(picture && picture->isVisible());
        QVERIFY(form.Image1->visible());
    }

    void pushWhileThePictureIsOpenKeepsItAndTheIcon() {
        s31* const opened = start();
        QVERIFY(opened);
        s31& form = *opened;
        gui::click(form.Command1);
        s31a* picture = ui::forms().find<s31a>();
        // The form count before the second PUSH shows that the second PUSH loads no extra window.
        const int loaded = ui::forms().count();
        gui::click(form.Command1);
        // Same pointer: the open picture is kept, not replaced.
        QCOMPARE(ui::forms().find<s31a>(), picture);
        QCOMPARE(ui::forms().count(), loaded);
        QVERIFY(picture->isVisible());
        QVERIFY(form.Image1->visible());
    }

    void closingTheStageClosesThePictureAndReturns() {
        s31* const opened = start();
        QVERIFY(opened);
        s31& form = *opened;
        gui::click(form.Command1);
        form.window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find<s31>());
        QVERIFY(!ui::forms().find<s31a>());
        // Only the main window is left: neither window was loaded again on the way out.
        QCOMPARE(ui::forms().count(), 1);
        QVERIFY(ui::forms().find(u"main"_s)->isVisible());
        // Leaving without clearing saves the flag as false.
        QCOMPARE(play::savedRecord(*game).clearFlag[2][3], ruvo::kFalse);
    }

    void thePictureDoesNothingWhenClicked() {
        s31* const opened = start();
        QVERIFY(opened);
        s31& form = *opened;
        gui::click(form.Command1);
        s31a* picture = ui::forms().find<s31a>();
        // Clicking the picture's own image leaves everything as it was.
        play::clickAt(*picture, play::centre(picture->Image1));
        QVERIFY(ui::forms().find<s31a>());
        QVERIFY(form.Image1->visible());
        QVERIFY(game->desktop.boxes.isEmpty());
    }
};

RUVO_TEST(S31Test)
#include "S31Test.moc"
