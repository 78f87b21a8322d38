// Expert stage 4: everything must be 8. The hint's caption, the window's caption counted up by
// double-clicks on the bare window, the scroll bar, and the option under the shrinking button.
#include "ExpertPlay.h"
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/expert/s54.h"
#include "ui/form/Forms.h"

#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s54;

namespace {

// The stage up to the judge: hints clicked, window double-clicked, bar set, option chosen
// (0 for none; 1 to 4 for Option1 to Option4, whose captions read 1, 2, 4 and 8).
struct Setting {
    // The defaults pass the judge: seven hint clicks take the caption from ヒント1 to ヒント8, four
    // double-clicks take the caption from 最上級4 to 最上級8, the bar sits at 88, and Option4 reads 8.
    int hints = 7;
    int doubleClicks = 4;
    int bar = 88;
    int option = 4;
};

// A point of the bare window, right of the hint button and clear of every control.
QPoint bareSpot() {
    return play::atTwips(1300, 60);
}

void clickHint(s54& form, int times) {
    for (int i = 0; i < times; ++i)
        play::clickOn(form.Command1);
}

void doubleClickWindow(s54& form, int times) {
    for (int i = 0; i < times; ++i)
        play::doubleClickAt(form, bareSpot());
}

// The big button narrowed click by click: 315 clicks bring its right edge to the options' left.
void uncoverOptions(s54& form) {
    QVERIFY(!play::reachable(form.Option4, 60, 120));
    // Each click takes 5 twips off the width (3015 becomes 1440 after 315 clicks) with the left
    // edge at 1440, so the right edge lands at 2880.
    for (int i = 0; i < 315; ++i)
        play::clickAt(form, play::at(form.Command2, 60, 60));
    QCOMPARE(form.Command2->left() + form.Command2->width(), 2880);
    for (ui::OptionButton* o : {form.Option1, form.Option2, form.Option3, form.Option4})
        QVERIFY(play::reachable(o, 0, 120));
}

void setBar(s54& form, int value) {
    QScrollBar* bar = form.HScroll1->bar();
    // Steps the bar with its arrow buttons until it reaches the target, from either side.
    while (form.HScroll1->value() < value)
        play::clickScrollBarPart(bar, QStyle::SC_ScrollBarAddLine);
    while (form.HScroll1->value() > value)
        play::clickScrollBarPart(bar, QStyle::SC_ScrollBarSubLine);
}

void setUp(s54& form, const Setting& s) {
    clickHint(form, s.hints);
    doubleClickWindow(form, s.doubleClicks);
    setBar(form, s.bar);
    // The label mirrors the bar's value, confirming the bar landed where asked.
    QCOMPARE(form.Label1->caption(), QString::number(s.bar));
    if (s.option > 0) {
        uncoverOptions(form);
        // Index 0 is never clicked: the guard above skips the options when option is 0, so indexes
        // 1 to 4 map straight onto Option1 to Option4.
        const std::array<ui::OptionButton*, 5> options = {nullptr, form.Option1, form.Option2, form.Option3,
                                                          form.Option4};
        play::clickOn(options[s.option]);
        QVERIFY(options[s.option]->value());
    }
}

} // namespace

class S54Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    s54* start() {
        game->startStage(5, 4);
        return ui::forms().find<s54>();
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(expert::recordWith({1, 2, 3})); }
    void cleanup() { game.reset(); }

    void opensAsDesigned() {
        s54* const form = start();
        QVERIFY(form);
        QCOMPARE(form->caption(), u"最上級4"_s);
        // At open the caption ends in 4 and the tag holds the same digit.
        QCOMPARE(form->tag(), u"4"_s);
        QCOMPARE(form->window()->focusWidget(), form->Command1->widget());
        QCOMPARE(play::toolTipShown(form->Label2), u"判定"_s);
        // The options lie under the big button.
        for (ui::OptionButton* o : {form->Option1, form->Option2, form->Option3, form->Option4})
            QVERIFY(!play::reachable(o, 60, 120));
        // Starting the stage once counts as one try in the saved record.
        QCOMPARE(play::savedRecord(*game).tryCount[5][4], int16_t(1));
    }

    // In real play this is the 24th stage cleared: button 5 opens at once, with its message.
    void everythingEightClearsAndOpensTheLastStage() {
        s54* const opened = start();
        QVERIFY(opened);
        s54& form = *opened;
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(!main->Command5->enabled());
        setUp(form, {});
        QCOMPARE(form.Command1->caption(), u"ヒント8"_s);
        QCOMPARE(form.caption(), u"最上級8"_s);
        // Seven boxes, one per hint click; they are cleared so the judge's click can be seen to
        // show none.
        QVERIFY(game->desktop.boxes.size() == 7);
        game->desktop.boxes.clear();
        play::clickOn(form.Label2);
        QVERIFY(form.Image1->visible());
        QVERIFY(game->desktop.boxes.isEmpty());
        play::verifyFirstClear(
            *game, form, 5, 4, u"完全な芸術を完成させるために・・・"_s, [&] { play::clickOn(form.Image1); },
            1);
        // This clear also shows the box announcing the last stage, enables button 5 of the main
        // window and adds a fifth entry to the level list.
        QCOMPARE(game->desktop.boxes.last().text, u"最上級ラストステージ選択可能"_s);
        QCOMPARE(game->desktop.boxes.last().title, u"メッセージ"_s);
        QVERIFY(main->Command5->enabled());
        QCOMPARE(play::savedRecord(*game).clearCount, int16_t(24));
        QCOMPARE(main->Combo1->listCount(), 5);
    }

    void oneThingNotEightLeavesTheJudgeSilent_data() {
        QTest::addColumn<int>("hints");
        QTest::addColumn<int>("doubleClicks");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("option");
        // Each row moves exactly one part of the default off 8; labels name the value shown, so 6
        // hint clicks read as hint 7 and Option3, whose caption reads 4, as option 4.
        QTest::newRow("hint 7") << 6 << 4 << 88 << 4;
        QTest::newRow("hint 9") << 8 << 4 << 88 << 4;
        QTest::newRow("caption 7") << 7 << 3 << 88 << 4;
        QTest::newRow("caption 9") << 7 << 5 << 88 << 4;
        // Six double-clicks run the caption from 4 to 9 and back round to 4.
        QTest::newRow("caption round to 4") << 7 << 6 << 88 << 4;
        QTest::newRow("bar 87") << 7 << 4 << 87 << 4;
        QTest::newRow("bar 89") << 7 << 4 << 89 << 4;
        QTest::newRow("option 4") << 7 << 4 << 88 << 3;
        QTest::newRow("no option") << 7 << 4 << 88 << 0;
    }
    void oneThingNotEightLeavesTheJudgeSilent() {
        QFETCH(int, hints);
        QFETCH(int, doubleClicks);
        QFETCH(int, bar);
        QFETCH(int, option);
        s54* const opened = start();
        QVERIFY(opened);
        s54& form = *opened;
        setUp(form, {hints, doubleClicks, bar, option});
        // With the setting off, the judge's click shows no icon and no box, and the stage stays
        // open.
        const qsizetype boxes = game->desktop.boxes.size();
        play::clickOn(form.Label2);
        QVERIFY(!form.Image1->visible());
        QCOMPARE(game->desktop.boxes.size(), boxes);
        QVERIFY(ui::forms().find<s54>());
    }

    void hintsRunThroughNineCaptions() {
        s54* const opened = start();
        QVERIFY(opened);
        s54& form = *opened;
        const QStringList hints = {
            u"1234567..."_s, u"8888888888888888"_s,       u"7と9の間"_s,
            u"4+4、9-1"_s,   u"僕の好きな数字は８です"_s, u"現在、８ブーム"_s,
            u"とにかく８"_s, u"何が何でも８"_s,           u"もう、ヒントのネタがありません"_s};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(form.Command1->caption(), u"ヒント%1"_s.arg(i + 1));
            play::clickOn(form.Command1);
            // Every hint click shows one box with the next of the nine texts.
            QCOMPARE(game->desktop.boxes.size(), i + 1);
            QCOMPARE(game->desktop.boxes[i].text, hints[i]);
            QCOMPARE(game->desktop.boxes[i].title, u"ヒント"_s);
            QCOMPARE(game->desktop.boxes[i].style, ui::MsgStyle::Info);
        }
        // After the ninth hint the caption wraps back to ヒント1.
        QCOMPARE(form.Command1->caption(), u"ヒント1"_s);
    }

    void doubleClicksOnTheBareWindowCountTheCaption_data() {
        QTest::addColumn<int>("doubleClicks");
        QTest::addColumn<QString>("caption");
        // The caption number cycles through six values, 4 to 9: one double-click gives 5, and ten
        // give 4 + 10 − 6 = 8.
        QTest::newRow("one") << 1 << u"最上級5"_s;
        QTest::newRow("four") << 4 << u"最上級8"_s;
        QTest::newRow("five") << 5 << u"最上級9"_s;
        QTest::newRow("six, round again") << 6 << u"最上級4"_s;
        QTest::newRow("ten") << 10 << u"最上級8"_s;
    }
    void doubleClicksOnTheBareWindowCountTheCaption() {
        QFETCH(int, doubleClicks);
        QFETCH(QString, caption);
        s54* const opened = start();
        QVERIFY(opened);
        s54& form = *opened;
        doubleClickWindow(form, doubleClicks);
        QCOMPARE(form.caption(), caption);
        // The tag follows the caption, holding its last digit.
        QCOMPARE(form.tag(), caption.right(1));
    }

    void singleClicksAndDoubleClicksOnControlsDoNotCount() {
        s54* const opened = start();
        QVERIFY(opened);
        s54& form = *opened;
        // Single clicks on the bare window and double-clicks on both labels and the big button
        // leave the caption and tag unchanged.
        for (int i = 0; i < 3; ++i)
            play::clickAt(form, bareSpot());
        play::doubleClickAt(form, play::centre(form.Label1));
        play::doubleClickAt(form, play::centre(form.Label2));
        play::doubleClickAt(form, play::centre(form.Command2));
        QCOMPARE(form.caption(), u"最上級4"_s);
        QCOMPARE(form.tag(), u"4"_s);
        // The big button took both presses of its double-click as clicks.
        QCOMPARE(form.Command2->width(), 3015 - 10);
    }

    void theBigButtonStopsShrinkingAtOneThousand() {
        s54* const opened = start();
        QVERIFY(opened);
        s54& form = *opened;
        // At 5 twips a click the width reaches 1000 after 403 clicks (3015 − 2015); the remaining
        // 7 clicks leave it there, with the left edge still at 1440.
        for (int i = 0; i < 410; ++i)
            play::clickAt(form, play::at(form.Command2, 60, 60));
        QCOMPARE(form.Command2->width(), 1000);
        QCOMPARE(form.Command2->left(), 1440);
    }

    void theIconStaysOnceShown() {
        s54* const opened = start();
        QVERIFY(opened);
        s54& form = *opened;
        setUp(form, {});
        play::clickOn(form.Label2);
        QVERIFY(form.Image1->visible());
        // Moving the bar to 89 and judging again does not hide an icon already shown.
        play::clickScrollBarPart(form.HScroll1->bar(), QStyle::SC_ScrollBarAddLine);
        play::clickOn(form.Label2);
        QVERIFY(form.Image1->visible());
    }
};

RUVO_TEST(S54Test)
#include "S54Test.moc"
