// Expert stage 5, its third window and the property dialog: digit buttons that add their hidden
// values to the title, the values set as bits through the right-click pop-up.
#include "ExpertPlay.h"
#include "GameFixture.h"
#include "S55Chain.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/expert/s55.h"
#include "stages/expert/s55a.h"
#include "stages/expert/s55b.h"
#include "stages/expert/s55c.h"
#include "stages/expert/s55e.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;
using namespace stages;

namespace {

// Both helpers read Check1 in array order, index 0 first. Index i is bit i of the value, so 5
// reads {1, 0, 1, 0}.
QList<int> checks(const s55c& dialog) {
    QList<int> out;
    for (const ui::CheckBox* c : dialog.Check1)
        out << c->value();
    return out;
}

QList<bool> enabled(const s55c& dialog) {
    QList<bool> out;
    for (const ui::CheckBox* c : dialog.Check1)
        out << c->enabled();
    return out;
}

} // namespace

class S55bTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Runs the first two steps of the chain and returns null as soon as one fails.
    s55b* open() {
        s55* const first = chain::start(*game);
        s55a* const second = first ? chain::solve(*first) : nullptr;
        return second ? chain::solve(*game, *second) : nullptr;
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(expert::recordWith({1, 2, 3, 4})); }
    void cleanup() { game.reset(); }

    void opensUntitledWithTheRowInTabOrder() {
        s55b* const opened = open();
        QVERIFY(opened);
        s55b& form = *opened;
        QCOMPARE(form.caption(), QString());
        QVERIFY(form.window()->windowHandle()->title().trimmed().isEmpty());
        // No menu bar: the pop-up menu is the window's only menu.
        QCOMPARE(form.height(), 810 + 375);
        QCOMPARE(play::toolTipShown(form.Label1[0]), u"←"_s);
        QCOMPARE(play::toolTipShown(form.Label1[1]), u"←"_s);
        QWindow* w = form.window()->windowHandle();
        QStringList order;
        // Eleven Tab presses start from the initially focused widget. Each stop is cast to
        // QPushButton, so every one must be a push button. The order runs 1 to 9, then 0, then 消去.
        for (int i = 0; i < 11; ++i) {
            order << static_cast<QPushButton*>(form.window()->focusWidget())->text();
            QTest::keyClick(w, Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s,
                                     u"0"_s, u"消去"_s}));
    }

    // values[d] is the hidden value given to button d; pressed lists button indexes; the caption
    // is the pressed values joined as text. The judgement goes by the caption alone. "one too
    // many" has the right tail but eleven characters and fails. "values shifted" presses the row
    // in order yet produces 0987654321, and it leads on.
    void digitsAddTheirValuesNotTheirCaptions_data() {
        QTest::addColumn<QList<int>>("values"); // for buttons 0 to 9
        QTest::addColumn<QList<int>>("pressed");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("leadsOn");
        const QList<int> zeros(10, 0);
        const QList<int> own = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("nothing set") << zeros << QList<int>{1, 2, 3} << u"000"_s << false;
        QTest::newRow("own digits, along the row")
            << own << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0} << u"1234567890"_s << false;
        QTest::newRow("own digits, right to left")
            << own << QList<int>{0, 9, 8, 7, 6, 5, 4, 3, 2, 1} << u"0987654321"_s << true;
        QTest::newRow("one too many")
            << own << QList<int>{0, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1} << u"00987654321"_s << false;
        QTest::newRow("each its digit from nine")
            << QList<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}
            << u"8765432109"_s << false;
        QTest::newRow("values shifted to fit the row")
            << QList<int>{1, 0, 9, 8, 7, 6, 5, 4, 3, 2} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}
            << u"0987654321"_s << true;
    }
    void digitsAddTheirValuesNotTheirCaptions() {
        QFETCH(QList<int>, values);
        QFETCH(QList<int>, pressed);
        QFETCH(QString, caption);
        QFETCH(bool, leadsOn);
        s55b* const opened = open();
        QVERIFY(opened);
        s55b& form = *opened;
        // Zero is skipped because an unset button already carries 0; the "nothing set" row shows
        // each press adding "0".
        for (int d = 0; d < 10; ++d)
            if (values[d] != 0)
                chain::setValue(form, d, values[d]);
        chain::press(form, pressed);
        QCOMPARE(form.caption(), caption);
        // Leading on hides s55b and loads s55e; a wrong caption just stays, and no box appears
        // either way.
        QCOMPARE(form.isVisible(), !leadsOn);
        QCOMPARE(ui::forms().find<s55e>() != nullptr, leadsOn);
        QVERIFY(game->desktop.boxes.isEmpty());
    }

    void eraseEmptiesTheTitle() {
        s55b* const opened = open();
        QVERIFY(opened);
        s55b& form = *opened;
        chain::press(form, {1, 2});
        QCOMPARE(form.caption(), u"00"_s);
        // Command2 empties the title completely. The next press starts a new string: button 3 is
        // unset, so it gives "0".
        play::clickOn(form.Command2);
        QCOMPARE(form.caption(), QString());
        QVERIFY(form.window()->windowHandle()->title().trimmed().isEmpty());
        chain::press(form, {3});
        QCOMPARE(form.caption(), u"0"_s);
    }

    void rightClickOffersPropertiesAndClicksNothing() {
        s55b* const opened = open();
        QVERIFY(opened);
        s55b& form = *opened;
        QMenu* menu = play::popupOpenedBy(
            [&] { play::clickAt(form, play::centre(form.Command1[7]), Qt::RightButton); });
        QVERIFY(menu);
        QCOMPARE(play::captions(menu), QStringList{u"プロパティ"_s});
        QCOMPARE(form.tag(), u"7"_s);
        QCOMPARE(form.window()->focusWidget(), form.Command1[7]->widget());
        QCOMPARE(form.caption(), QString());
        // The middle button does nothing at all.
        play::clickAt(form, play::centre(form.Command1[4]), Qt::MiddleButton);
        QCOMPARE(form.tag(), u"7"_s);
        QCOMPARE(form.caption(), QString());
    }

    // Values 8 and 9 set bit 3, and with it bits 1 and 2 become disabled; lower values leave all
    // four boxes enabled.
    void theDialogShowsTheValueAsBits_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("bits");
        QTest::addColumn<QList<bool>>("enabled");
        const QList<bool> all = {true, true, true, true};
        const QList<bool> bit3 = {true, false, false, true};
        QTest::newRow("0") << 0 << QList<int>{0, 0, 0, 0} << all;
        QTest::newRow("5") << 5 << QList<int>{1, 0, 1, 0} << all;
        QTest::newRow("7") << 7 << QList<int>{1, 1, 1, 0} << all;
        QTest::newRow("8") << 8 << QList<int>{0, 0, 0, 1} << bit3;
        QTest::newRow("9") << 9 << QList<int>{1, 0, 0, 1} << bit3;
    }
    void theDialogShowsTheValueAsBits() {
        QFETCH(int, value);
        QFETCH(QList<int>, bits);
        QFETCH(QList<bool>, enabled);
        s55b* const opened = open();
        QVERIFY(opened);
        s55b& form = *opened;
        if (value != 0)
            chain::setValue(form, 3, value);
        // A button's tag holds its value as decimal text, "0" when unset.
        QCOMPARE(form.Command1[3]->tag(), QString::number(value));
        // The lambda runs while the dialog is open. A click on button 1 beneath must leave the
        // caption empty, so the dialog blocks the stage.
        chain::withProperties(form, 3, [&](s55c& dialog) {
            QCOMPARE(dialog.caption(), u"3のプロパティ"_s);
            QCOMPARE(checks(dialog), bits);
            QCOMPARE(::enabled(dialog), enabled);
            QCOMPARE(dialog.window()->focusWidget(), dialog.Check1[0]->widget());
            // The stage beneath takes no input meanwhile.
            play::clickAt(form, play::centre(form.Command1[1]));
            QCOMPARE(form.caption(), QString());
        });
    }

    void bitThreeExcludesBitsOneAndTwo() {
        s55b* const opened = open();
        QVERIFY(opened);
        s55b& form = *opened;
        chain::withProperties(form, 9, [&](s55c& dialog) {
            QCOMPARE(dialog.caption(), u"9のプロパティ"_s);
            // Checking bit 3 clears bits 1 and 2 and disables them. A click on the disabled bit 1
            // changes nothing, and unchecking bit 3 enables them again. The final state, bits 0
            // and 3, is 1 + 8 = 9, which Enter stores.
            play::clickOn(dialog.Check1[1]);
            play::clickOn(dialog.Check1[2]);
            QCOMPARE(checks(dialog), (QList<int>{0, 1, 1, 0}));
            play::clickOn(dialog.Check1[3]);
            QCOMPARE(checks(dialog), (QList<int>{0, 0, 0, 1}));
            QCOMPARE(::enabled(dialog), (QList<bool>{true, false, false, true}));
            play::clickOn(dialog.Check1[1]);
            QCOMPARE(checks(dialog), (QList<int>{0, 0, 0, 1}));
            play::clickOn(dialog.Check1[3]);
            QCOMPARE(::enabled(dialog), (QList<bool>{true, true, true, true}));
            play::clickOn(dialog.Check1[0]);
            play::clickOn(dialog.Check1[3]);
            QTest::keyClick(dialog.window()->windowHandle(), Qt::Key_Return);
        });
        QCOMPARE(form.Command1[9]->tag(), u"9"_s);
    }

    void leavingTheDialogKeepsOrSetsTheValue_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("value");
        QTest::newRow("OK with nothing checked") << u"ok"_s << u"0"_s;
        QTest::newRow("Enter with nothing checked") << u"enter"_s << u"0"_s;
        QTest::newRow("キャンセル") << u"cancel"_s << u"6"_s;
        QTest::newRow("Esc") << u"esc"_s << u"6"_s;
        QTest::newRow("close box") << u"close"_s << u"6"_s;
    }
    void leavingTheDialogKeepsOrSetsTheValue() {
        QFETCH(QString, how);
        QFETCH(QString, value);
        s55b* const opened = open();
        QVERIFY(opened);
        s55b& form = *opened;
        // The value 6 is bits 1 and 2; unchecking both shows all four zero before the dialog is
        // left.
        chain::setValue(form, 6, 6);
        chain::withProperties(form, 6, [&](s55c& dialog) {
            play::clickOn(dialog.Check1[1]);
            play::clickOn(dialog.Check1[2]);
            QCOMPARE(checks(dialog), (QList<int>{0, 0, 0, 0}));
            QWindow* w = dialog.window()->windowHandle();
            // OK and Enter store the unchecked state, 0. キャンセル, Esc and the close box keep the
            // earlier 6. In every case the dialog has unloaded before the lambda returns.
            if (how == u"ok"_s)
                play::clickOn(dialog.Command1);
            else if (how == u"enter"_s)
                QTest::keyClick(w, Qt::Key_Return);
            else if (how == u"cancel"_s)
                play::clickOn(dialog.Command2);
            else if (how == u"esc"_s)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                dialog.window()->close();
            QVERIFY(!ui::forms().find<s55c>());
        });
        QCOMPARE(form.Command1[6]->tag(), value);
        QVERIFY(form.isVisible());
        QVERIFY(ui::forms().find<s55b>());
    }

    void closingItUnloadsTheEarlierWindowsAndTheNextAttemptStartsAfresh() {
        s55b* const form = open();
        QVERIFY(form);
        // Four forms are loaded: main, s55, s55a and s55b.
        QCOMPARE(ui::forms().count(), 4);
        form->window()->close();
        gui::settle();
        QCOMPARE(ui::forms().count(), 1);
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->isVisible());
        // The next attempt loads s55 again and no later window of the chain.
        gui::click(main->Command5);
        QVERIFY(ui::forms().find<s55>());
        QVERIFY(!ui::forms().find<s55a>());
    }
};

RUVO_TEST(S55bTest)
#include "S55bTest.moc"
