// Practice 1: the numbered buttons in order, the clear button, the how-to window.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "info/howto.h"
#include "stages/practice/s11.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using stages::s11;

// Each test opens practice stage 1 with a new fixture and presses the numbered buttons through
// press.
class S11Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    s11* start() {
        game->startStage(1, 1);
        return ui::forms().find<s11>();
    }
    // Each character '1' to '6' maps to Command1 to Command6 by digitValue minus 1. Only those six
    // digits may appear in numbers.
    static void press(s11* form, const QString& numbers) {
        const std::array<ui::Button*, 6> buttons = {form->Command1, form->Command2, form->Command3,
                                                    form->Command4, form->Command5, form->Command6};
        for (QChar n : numbers)
            gui::click(buttons[n.digitValue() - 1]);
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void playerClearsWithOneToSix() {
        s11* form = start();
        QVERIFY(form);
        // The clear button stays hidden until the sequence is complete.
        QVERIFY(!form->Command7->visible());
        press(form, u"123456"_s);
        QVERIFY(form->Command7->visible());
        play::verifyFirstClear(*game, *form, 1, 1, u"よくできました"_s, [&] { gui::click(form->Command7); });
    }

    void sequences_data() {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<bool>("shown");
        // The rows pin down the rules. The next number in order advances, any other number empties
        // the progress, and 1 always starts again at 1. In "1234656", for example, the early 6
        // resets the progress, and 5 then 6 without a 1 cannot complete it. Once shown, the button
        // stays shown.
        QTest::newRow("in order") << u"123456"_s << true;
        QTest::newRow("a repeat empties the state") << u"1223456"_s << false;
        QTest::newRow("repeat then start over with 1") << u"1223456123456"_s << true;
        QTest::newRow("1 restarts from anywhere") << u"12123456"_s << true;
        QTest::newRow("1 restarts after 5") << u"12345123456"_s << true;
        QTest::newRow("6 first") << u"6"_s << false;
        QTest::newRow("6 too early") << u"12346"_s << false;
        QTest::newRow("6 too early then 5, 6") << u"1234656"_s << false;
        QTest::newRow("backwards") << u"654321"_s << false;
        QTest::newRow("one skipped") << u"12456"_s << false;
        QTest::newRow("stays after more presses") << u"123456621"_s << true;
    }
    void sequences() {
        QFETCH(QString, presses);
        QFETCH(bool, shown);
        s11* form = start();
        QVERIFY(form);
        press(form, presses);
        QCOMPARE(form->Command7->visible(), shown);
        // A wrong sequence opens no box and keeps the stage loaded.
        QVERIFY(game->desktop.boxes.isEmpty());
        QVERIFY(ui::forms().find<s11>());
    }

    void forBeginnersShowsHowToPlayModally() {
        s11* form = start();
        QVERIFY(form);
        press(form, u"12"_s);
        bool wasModal = false;
        bool stageStillUp = false;
        // The pointer goes there first: the modal loop must not start before the click.
        QWidget* forBeginners = form->Command8->widget();
        QTest::mouseMove(forBeginners);
        // The second function closes the how-to window and records, while the window is open,
        // whether it was the active modal widget and whether the stage stayed visible.
        gui::duringModal([&] { QTest::mouseClick(forBeginners, Qt::LeftButton); },
                         [&] {
                             auto* howto = ui::forms().find<info::howto>();
                             if (!howto)
                                 return; // not open: wasModal stays false
                             wasModal = QApplication::activeModalWidget() == howto->window();
                             stageStillUp = form->isVisible();
                             howto->window()->close();
                         });
        QVERIFY(wasModal);
        QVERIFY(stageStillUp);
        gui::settle();
        QVERIFY(!ui::forms().find<info::howto>());
        // Back in the stage, which carries on where it was; the main window stays hidden.
        QVERIFY(ui::forms().find<s11>());
        QVERIFY(!ui::forms().find(u"main"_s)->isVisible());
        // "12" was pressed before the how-to window opened, so "3456" completes the sequence. This
        // shows the progress survived the modal window.
        press(form, u"3456"_s);
        QVERIFY(form->Command7->visible());
    }
};

RUVO_TEST(S11Test)
#include "S11Test.moc"
