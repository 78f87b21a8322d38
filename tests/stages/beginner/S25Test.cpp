// Beginner stage 5: the last six digits pressed, the false icon for the obvious order, and the
// look-alike how-to window that hides the answer.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/beginner/s25.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s25;
using stages::s25a;

namespace {

// Each character must be a digit. Its value indexes the Command1 control array, and that button is
// clicked at its centre.
void pressDigits(s25& form, const QString& digits) {
    for (QChar d : digits)
        play::clickAt(form, play::centre(form.Command1[d.digitValue()]));
}

// Where the two icon buttons lie, one above the other.
QPoint iconPlace(s25& form) {
    // Command2 and Command7 share this point, so controlAt here tells which of the two lies on
    // top.
    return play::centre(form.Command2);
}

} // namespace

// Each test opens stage (2, 5) on a fresh fixture. The how-to window s25a is modal, so it is only
// driven through withHowTo.
class S25Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // The player starts the stage from the main window; null when it did not open.
    s25* start() {
        game->startStage(2, 5);
        return ui::forms().find<s25>();
    }

    // Presses "初めての方へ" and runs inside() while the how-to window is open and modal, then
    // closes it by its close box unless inside() already did.
    void withHowTo(s25& form, const std::function<void(s25a&)>& inside) {
        // No pointer move before the click: moving processes events, which would run the modal
        // step before the window is open.
        gui::duringModal([&] { QTest::mouseClick(form.Command8->widget(), Qt::LeftButton); },
                         [&] {
                             // A failed check here returns from this lambda only; the test is
                             // still recorded as failed.
                             s25a* howto = ui::forms().find<s25a>();
                             QVERIFY(howto);
                             inside(*howto);
                             // inside() may close the window itself, so the close box is used only
                             // while the window is still registered. The stage must be free of it
                             // afterwards.
                             if (ui::forms().find<s25a>())
                                 howto->window()->close();
                         });
        QVERIFY(!ui::forms().find<s25a>());
        gui::settle();
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void theLastSixPressesCount_data() {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("falseIcon");
        QTest::addColumn<bool>("trueIcon");
        // The tag keeps the last six presses, padded with leading zeros: one press of 6 gives
        // 000006, and nine presses 612364521 keep 364521. An icon once shown stays: a press after
        // the answer shifts the tag to 645213 yet Command2 stays visible, and the obvious order
        // followed by the answer leaves both icons shown.
        QTest::newRow("none") << QString() << u"000000"_s << false << false;
        QTest::newRow("one") << u"6"_s << u"000006"_s << false << false;
        QTest::newRow("the obvious order") << u"123456"_s << u"123456"_s << true << false;
        QTest::newRow("the answer") << u"364521"_s << u"364521"_s << false << true;
        QTest::newRow("nine ending in the answer") << u"612364521"_s << u"364521"_s << false << true;
        QTest::newRow("the answer but its last") << u"36452"_s << u"036452"_s << false << false;
        QTest::newRow("a press after the answer") << u"3645213"_s << u"645213"_s << false << true;
        QTest::newRow("obvious, then the answer") << u"123456364521"_s << u"364521"_s << true << true;
        QTest::newRow("the answer backwards") << u"125463"_s << u"125463"_s << false << false;
    }
    void theLastSixPressesCount() {
        QFETCH(QString, presses);
        QFETCH(QString, tag);
        QFETCH(bool, falseIcon);
        QFETCH(bool, trueIcon);
        s25* const opened = start();
        QVERIFY(opened);
        s25& form = *opened;
        pressDigits(form, presses);
        QCOMPARE(form.tag(), tag);
        QCOMPARE(form.Command7->visible(), falseIcon);
        QCOMPARE(form.Command2->visible(), trueIcon);
        // No press on its own brings up a message box.
        QVERIFY(game->desktop.boxes.isEmpty());
    }

    void ninePressesEndingInTheAnswerClear() {
        s25* const opened = start();
        QVERIFY(opened);
        s25& form = *opened;
        pressDigits(form, u"612364521"_s);
        // After the answer, the true icon lies over the shared spot, so the clearing click lands
        // on it.
        QCOMPARE(play::controlAt(form, iconPlace(form)), form.Command2);
        play::verifyFirstClear(*game, form, 2, 5, u"なつかし問題でした"_s,
                               [&] { play::clickAt(form, iconPlace(form)); });
        QVERIFY(!ui::forms().find<s25>());
    }

    void theFalseIconOnlyWondersAndTheTrueOneCoversIt() {
        s25* const opened = start();
        QVERIFY(opened);
        s25& form = *opened;
        pressDigits(form, u"123456"_s);
        // With only the obvious order pressed, the false icon is on top. Clicking it shows one
        // box, keeps the stage open and records no clear.
        QCOMPARE(play::controlAt(form, iconPlace(form)), form.Command7);
        play::clickAt(form, iconPlace(form));
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"これはちょっとちがうと思うぞ"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"あれっ？"_s);
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::Info);
        QVERIFY(ui::forms().find<s25>());
        QCOMPARE(play::savedRecord(*game).clearFlag[2][5], ruvo::kFalse);

        pressDigits(form, u"364521"_s);
        // Pressing the answer afterwards leaves the false icon visible but puts the true one above
        // it at the same spot.
        QVERIFY(form.Command7->visible());
        QCOMPARE(play::controlAt(form, iconPlace(form)), form.Command2);
        play::verifyFirstClear(*game, form, 2, 5, u"なつかし問題でした"_s,
                               [&] { play::clickAt(form, iconPlace(form)); });
        QVERIFY(!ui::forms().find<s25>());
    }

    void pintoShowsItsBox() {
        s25* const opened = start();
        QVERIFY(opened);
        s25& form = *opened;
        gui::click(form.Command9);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"ヒントでなくてピント"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"ピント"_s);
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::Info);
        // Command9's box leaves the press history untouched.
        QCOMPARE(form.tag(), u"000000"_s);
    }

    void howToWindowGivesTheDigitsAndTheStageWaits() {
        s25* const opened = start();
        QVERIFY(opened);
        s25& form = *opened;
        QString digits;
        withHowTo(form, [&](s25a& howto) {
            QCOMPARE(howto.caption(), u"ルヴォるの楽しみ方"_s);
            // While the how-to window is the active modal widget, a click on a stage digit leaves
            // the tag at 000000.
            QCOMPARE(QApplication::activeModalWidget(), howto.window());
            // The stage under it takes no input.
            play::clickAt(form, play::centre(form.Command1[3]));
            QCOMPARE(form.tag(), u"000000"_s);

            // Each button's tool tip is read before it is clicked, and a click turns its caption
            // to *. After all four, Image2 shows and adds its own tip. Clicking Image2 brings the
            // box with the last digit, which the test appends as 1.
            for (ui::Button* b : {howto.Command1, howto.Command2, howto.Command3, howto.Command4}) {
                digits += play::toolTipShown(b);
                play::clickAt(howto, play::centre(b));
                QCOMPARE(b->caption(), u"*"_s);
            }
            QVERIFY(howto.Image2->visible());
            digits += play::toolTipShown(howto.Image2);
            play::clickAt(howto, play::centre(howto.Image2));
            QCOMPARE(game->desktop.boxes.size(), 1);
            QCOMPARE(game->desktop.boxes[0].text, u"最後の数字は 1"_s);
            QCOMPARE(game->desktop.boxes[0].title, u"スペシャルヒント"_s);
            QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::Info);
        });
        QVERIFY(ui::forms().find<s25>());
        // Back on the stage, the digits read there and the last one from the box clear it.
        pressDigits(form, digits + u"1"_s);
        // Command2 showing confirms that the gathered digits and the 1 formed the answer before
        // the clearing click.
        QVERIFY(form.Command2->visible());
        play::verifyFirstClear(*game, form, 2, 5, u"なつかし問題でした"_s,
                               [&] { play::clickAt(form, iconPlace(form)); });
    }

    void hintIconNeedsAllFourButtons_data() {
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<bool>("shows");
        // Image2 needs each of the four buttons clicked at least once, in any order. Repeats
        // neither help nor hurt, and three distinct buttons are not enough.
        QTest::newRow("in order") << QList<int>{1, 2, 3, 4} << true;
        QTest::newRow("backwards") << QList<int>{4, 3, 2, 1} << true;
        QTest::newRow("mixed") << QList<int>{2, 4, 1, 3} << true;
        QTest::newRow("three") << QList<int>{1, 2, 3} << false;
        QTest::newRow("one twice, one missing") << QList<int>{1, 1, 2, 3} << false;
        QTest::newRow("one twice, all four") << QList<int>{3, 3, 1, 4, 2} << true;
    }
    void hintIconNeedsAllFourButtons() {
        QFETCH(QList<int>, order);
        QFETCH(bool, shows);
        s25* const opened = start();
        QVERIFY(opened);
        s25& form = *opened;
        withHowTo(form, [&](s25a& howto) {
            // Index 0 is unused, so the row's numbers 1 to 4 index the buttons directly.
            const std::array<ui::Button*, 5> buttons = {nullptr, howto.Command1, howto.Command2,
                                                        howto.Command3, howto.Command4};
            for (int n : order)
                play::clickAt(howto, play::centre(buttons[n]));
            QCOMPARE(howto.Image2->visible(), shows);
            QCOMPARE(play::reachable(howto.Image2, 120, 120), shows);
        });
    }

    void theExampleIconScoldsOncePerOpening() {
        s25* const opened = start();
        QVERIFY(opened);
        s25& form = *opened;
        withHowTo(form, [&](s25a& howto) {
            const QPoint icon = play::centre(howto.Image3);
            // A point 20 units above the icon's centre triggers nothing. Moving onto the icon
            // hides Image3 and shows exactly one scolding box.
            play::moveTo(howto, icon - QPoint(0, 20));
            QVERIFY(game->desktop.boxes.isEmpty());
            play::moveTo(howto, icon);
            QVERIFY(!howto.Image3->visible());
            QCOMPARE(game->desktop.boxes.size(), 1);
            QCOMPARE(game->desktop.boxes[0].text, u"考えが甘い"_s);
            QCOMPARE(game->desktop.boxes[0].title, u"バカたれ"_s);
            QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::Info);
            // What it uncovered is the false icon, which does nothing.
            QCOMPARE(play::controlAt(howto, icon), howto.Image1);
            // Further moves and a click on Image1 add no box, so the scold comes once per opening.
            play::moveTo(howto, icon + QPoint(3, 3));
            play::clickAt(howto, icon);
            QCOMPARE(game->desktop.boxes.size(), 1);
        });
        // A new opening starts from its design values and scolds again.
        withHowTo(form, [&](s25a& howto) {
            // Image3, Command1's empty caption and the hidden Image2 are back as designed.
            // Reaching the icon again brings the total to two boxes.
            QVERIFY(howto.Image3->visible());
            QVERIFY(howto.Command1->caption().isEmpty());
            QVERIFY(!howto.Image2->visible());
            const QPoint icon = play::centre(howto.Image3);
            play::moveTo(howto, icon - QPoint(0, 20));
            play::moveTo(howto, icon);
            QCOMPARE(game->desktop.boxes.size(), 2);
        });
    }

    void reopeningTheStageStartsFromItsDesignValues() {
        s25* const openedFirst = start();
        QVERIFY(openedFirst);
        s25& first = *openedFirst;
        pressDigits(first, u"123456"_s);
        first.window()->close();
        gui::settle();
        QVERIFY(ui::forms().find<shell::MainForm>()->isVisible());
        s25* const openedAgain = start();
        QVERIFY(openedAgain);
        s25& again = *openedAgain;
        // The second start shows a form with the tag back to 000000 and both icons hidden, not the
        // first opening's state.
        QCOMPARE(again.tag(), u"000000"_s);
        QVERIFY(!again.Command7->visible());
        QVERIFY(!again.Command2->visible());
    }
};

RUVO_TEST(S25Test)
#include "S25Test.moc"
