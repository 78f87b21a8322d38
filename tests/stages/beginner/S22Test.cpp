// Beginner stage 2: the word in the buttons' tool tips, typed into the text box, shows the icon.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/beginner/s22.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s22;

// Tests open stage (2, 2) on a fresh fixture. They check the icon by its visible flag and, where
// it matters, by whether the pointer actually reaches it.
class S22Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // The player starts the stage from the main window; null when it did not open.
    s22* start() {
        game->startStage(2, 2);
        return ui::forms().find<s22>();
    }

    // The player clicks into the text box and types; full-width letters come from the input method.
    static void type(s22& form, const QString& text) {
        // The click gives the box focus first, as a player's would. Characters below 0x80 then go
        // as key clicks; any other character is sent as an input method commit of that single
        // character.
        gui::click(form.Text1);
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClicks(form.Text1->lineEdit(), QString(c));
                continue;
            }
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(form.Text1->lineEdit(), &commit);
        }
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void playerReadsTheTipsTypesTheWordAndClears() {
        s22* const opened = start();
        QVERIFY(opened);
        s22& form = *opened;
        QString word;
        // The word is built from the four buttons' tool tips in button order rather than written
        // into the test, so it follows whatever the tips say.
        for (ui::Button* b : {form.Command1, form.Command2, form.Command3, form.Command4})
            word += play::toolTipShown(b);
        QVERIFY(!form.Image1->visible());
        type(form, word);
        QVERIFY(form.Image1->visible());
        QVERIFY(play::reachable(form.Image1, 120, 120));
        play::verifyFirstClear(*game, form, 2, 2, u"ムズい？"_s,
                               [&] { play::clickAt(form, play::centre(form.Image1)); });
        QVERIFY(!ui::forms().find<s22>());
    }

    void onlyTheExactWordShowsTheIcon_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("shows");
        // Only the exact ASCII word shows the icon. Changed case, surrounding spaces, an extra or
        // missing letter and full-width forms all fail.
        QTest::newRow("the word") << u"RUVO"_s << true;
        QTest::newRow("lower case") << u"ruvo"_s << false;
        QTest::newRow("one letter lower") << u"RUVo"_s << false;
        QTest::newRow("trailing space") << u"RUVO "_s << false;
        QTest::newRow("leading space") << u" RUVO"_s << false;
        QTest::newRow("a further letter") << u"RUVOR"_s << false;
        QTest::newRow("three letters") << u"RUV"_s << false;
        QTest::newRow("full-width letters") << u"ＲＵＶＯ"_s << false;
    }
    void onlyTheExactWordShowsTheIcon() {
        QFETCH(QString, typed);
        QFETCH(bool, shows);
        s22* const opened = start();
        QVERIFY(opened);
        s22& form = *opened;
        type(form, typed);
        // Checking the text first shows that a hidden icon comes from the comparison, not from
        // characters lost while typing.
        QCOMPARE(form.Text1->text(), typed);
        QCOMPARE(form.Image1->visible(), shows);
        QCOMPARE(play::reachable(form.Image1, 120, 120), shows);
    }

    // The icon is re-evaluated on each edit. Backspace drops the last letter, typing it again
    // restores the word, and Home then Delete drops the first letter.
    void iconFollowsEveryEdit() {
        s22* const opened = start();
        QVERIFY(opened);
        s22& form = *opened;
        type(form, u"RUVO"_s);
        QVERIFY(form.Image1->visible());
        QTest::keyClick(form.Text1->lineEdit(), Qt::Key_Backspace);
        QVERIFY(!form.Image1->visible());
        QTest::keyClicks(form.Text1->lineEdit(), u"O"_s);
        QVERIFY(form.Image1->visible());
        QTest::keyClick(form.Text1->lineEdit(), Qt::Key_Home);
        QTest::keyClick(form.Text1->lineEdit(), Qt::Key_Delete);
        QVERIFY(!form.Image1->visible());
    }

    void pastingTheWordShowsTheIcon() {
        s22* const opened = start();
        QVERIFY(opened);
        s22& form = *opened;
        QApplication::clipboard()->setText(u"RUVO"_s);
        gui::click(form.Text1);
        QTest::keyClick(form.Text1->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form.Text1->text(), u"RUVO"_s);
        QVERIFY(form.Image1->visible());
        // The clipboard is shared by the whole session, so it is cleared before the next test.
        QApplication::clipboard()->clear();
    }

    // The four numbered buttons only carry tool tips. Clicking them leaves the stage open, the
    // text empty, the icon hidden and no message box.
    void numberedButtonsDoNothing() {
        s22* const opened = start();
        QVERIFY(opened);
        s22& form = *opened;
        for (ui::Button* b : {form.Command1, form.Command2, form.Command3, form.Command4})
            play::clickAt(form, play::centre(b));
        QVERIFY(ui::forms().find<s22>());
        QVERIFY(form.Text1->text().isEmpty());
        QVERIFY(!form.Image1->visible());
        QVERIFY(game->desktop.boxes.isEmpty());
    }

    void tabLeadsThroughTheButtonsToTheTextBox() {
        s22* const opened = start();
        QVERIFY(opened);
        s22& form = *opened;
        form.Command1->setFocus();
        // Four Tab presses from Command1 must land on the text box, so a player can reach it and
        // type the word without clicking.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(form.window()->focusWidget(), Qt::Key_Tab);
        QCOMPARE(form.window()->focusWidget(), form.Text1->widget());
        QTest::keyClicks(form.window()->focusWidget(), u"RUVO"_s);
        QVERIFY(form.Image1->visible());
    }

    void reopeningStartsEmpty() {
        s22* const openedFirst = start();
        QVERIFY(openedFirst);
        s22& first = *openedFirst;
        type(first, u"RUVO"_s);
        first.window()->close();
        gui::settle();
        s22* const openedAgain = start();
        QVERIFY(openedAgain);
        s22& again = *openedAgain;
        // The second start gives a form whose text and icon are at their design values, not the
        // first opening's state.
        QVERIFY(again.Text1->text().isEmpty());
        QVERIFY(!again.Image1->visible());
    }
};

RUVO_TEST(S22Test)
#include "S22Test.moc"
