// Expert stage 2: four companion windows from the menu bar, each with a line of the riddle; the
// answer typed into the fourth enables the large clear button.
#include "ExpertPlay.h"
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/expert/s52.h"
#include "ui/form/Forms.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s52;
using stages::s52a;
using stages::s52b;
using stages::s52c;
using stages::s52d;

namespace {
// The four riddle lines in the order the companions give them: window 1's button, window 2's bar,
// window 3's check boxes, and a wrong answer in window 4.
const QString kFlower = u"いのちをかがやかせながらさく花のように・・・"_s;
const QString kBird = u"おおぞらをはばたく鳥のように・・・"_s;
const QString kWind = u"たえずふきつづける風のように・・・"_s;
const QString kMoon = u"そして、あなたをてらしつづける月のように・・・"_s;
} // namespace

class S52Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Starts stage 5-2 through the fixture and returns the stage form, or null when none was
    // found.
    s52* start() {
        game->startStage(5, 2);
        return ui::forms().find<s52>();
    }

    // Opens companion T from the stage's menu bar.
    template <class T> T* open(s52& stage, ui::Menu* item) {
        play::pickFromMenuBar(stage, stage.mnuSubwindow, item);
        T* companion = ui::forms().find<T>();
        // A companion that exists but is hidden counts as not opened, so the caller's QVERIFY on
        // the result catches both a missing and a hidden window.
        if (companion && !companion->isVisible())
            return nullptr;
        return companion;
    }

    // The riddle's lines shown so far; every one has an empty title and the information icon.
    QStringList lines() const {
        QStringList out;
        for (const ScriptedDesktop::Box& b : game->desktop.boxes) {
            // Any other kind of box turns the result into a one-item list carrying that box's
            // text, so the caller's QCOMPARE fails and shows which box broke the pattern.
            if (!b.title.isEmpty() || b.style != ui::MsgStyle::Info)
                return {u"a box with a title or another style: "_s + b.text};
            out << b.text;
        }
        return out;
    }

    // Clears the box first so each answer replaces the last one instead of being appended to it,
    // then types, submits with Return and lets queued events run.
    static void answer(s52d& d, const QString& text) {
        d.Text1->lineEdit()->clear();
        expert::type(d.Text1, text);
        QTest::keyClick(d.Text1->lineEdit(), Qt::Key_Return);
        gui::settle();
    }

    // The right end of the groove at mid-height: dragging the thumb there pushes a horizontal bar
    // to its maximum.
    static QPoint barEnd(QScrollBar* bar) {
        const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        return {groove.right(), groove.center().y()};
    }

private slots:
    // Qt Test calls init and cleanup around each test function and each data row, so every run
    // gets its own fixture.
    void init() { game = std::make_unique<GameFixture>(expert::recordWith({1})); }
    void cleanup() { game.reset(); }

    void playerGathersTheFourLinesAnswersAndClears() {
        s52* const opened = start();
        QVERIFY(opened);
        s52& stage = *opened;
        // Before anything is solved: the caption, four items under the subwindow menu, and a
        // disabled clear button.
        QCOMPARE(stage.caption(), u"最上級2"_s);
        QCOMPARE(play::captions(stage.mnuSubwindow->menu()),
                 (QStringList{u"1(&1)"_s, u"2(&2)"_s, u"3(&3)"_s, u"4(&4)"_s}));
        QVERIFY(!stage.Command1->enabled());

        s52a* a = open<s52a>(stage, stage.mnu1);
        QVERIFY(a);
        QCOMPARE(a->caption(), u"1"_s);
        play::clickOn(a->Command1);
        QCOMPARE(lines(), QStringList{kFlower});

        s52b* b = open<s52b>(stage, stage.mnu2);
        QVERIFY(b);
        int valueAtBox = -1;
        // The hook records the bar's value at the moment the box appears; it is removed afterwards
        // so later boxes do not touch b.
        game->desktop.onBox = [&](const ScriptedDesktop::Box&) { valueAtBox = b->HScroll1->value(); };
        play::dragThumb(b->HScroll1->bar(), barEnd(b->HScroll1->bar()));
        gui::settle();
        game->desktop.onBox = nullptr;
        QCOMPARE(lines(), (QStringList{kFlower, kBird}));
        QCOMPARE(valueAtBox, 0); // the thumb was back at the start when the line came
        QCOMPARE(b->HScroll1->value(), 0);

        s52c* c = open<s52c>(stage, stage.mnu3);
        QVERIFY(c);
        // Clicking all three check boxes gives the third line, and afterwards every box reads
        // unchecked again.
        for (ui::CheckBox* box : c->Check1)
            play::clickOn(box);
        QCOMPARE(lines(), (QStringList{kFlower, kBird, kWind}));
        for (ui::CheckBox* box : c->Check1)
            QCOMPARE(box->value(), 0);

        s52d* d = open<s52d>(stage, stage.mnu4);
        QVERIFY(d);
        QCOMPARE(d->window()->focusWidget(), d->Text1->lineEdit());
        // A wrong answer shows the fourth line and leaves the typed text in place.
        answer(*d, u"つき"_s);
        QCOMPARE(lines(), (QStringList{kFlower, kBird, kWind, kMoon}));
        QCOMPARE(d->Text1->text(), u"つき"_s);

        // The right answer closes all four companions and enables the clear button without any
        // further box, so the count stays at four.
        answer(*d, u"花鳥風月"_s);
        QVERIFY(!ui::forms().find<s52a>());
        QVERIFY(!ui::forms().find<s52b>());
        QVERIFY(!ui::forms().find<s52c>());
        QVERIFY(!ui::forms().find<s52d>());
        QVERIFY(stage.Command1->enabled());
        QCOMPARE(game->desktop.boxes.size(), 4);

        // The menu still opens a companion, afresh.
        s52b* again = open<s52b>(stage, stage.mnu2);
        QVERIFY(again);
        QCOMPARE(again->HScroll1->value(), 0);

        // Clicking the clear button is the action verifyFirstClear checks for 5-2 and its closing
        // message; afterwards the clear count is 22 and button 5 of the main window is still
        // disabled.
        play::verifyFirstClear(*game, stage, 5, 2, u"やがて、約束の日は訪れる・・・"_s,
                               [&] { play::clickOn(stage.Command1); });
        QCOMPARE(play::savedRecord(*game).clearCount, int16_t(22));
        QVERIFY(!ui::forms().find<shell::MainForm>()->Command5->enabled());
    }

    // Only two strings are accepted: the idiom and its half-width katakana reading; every near
    // miss below, by width, script, spacing, length, order or a missing voicing mark, is refused.
    void answersAreComparedExactly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the idiom") << u"花鳥風月"_s << true;
        QTest::newRow("half-width katakana reading") << u"ｶﾁｮｳﾌｳｹﾞﾂ"_s << true;
        QTest::newRow("full-width katakana reading") << u"カチョウフウゲツ"_s << false;
        QTest::newRow("hiragana reading") << u"かちょうふうげつ"_s << false;
        QTest::newRow("romaji") << u"kachoufuugetsu"_s << false;
        QTest::newRow("trailing space") << u"花鳥風月 "_s << false;
        QTest::newRow("leading full-width space") << u"　花鳥風月"_s << false;
        QTest::newRow("three of the four") << u"花鳥風"_s << false;
        QTest::newRow("in the wrong order") << u"風花雪月"_s << false;
        QTest::newRow("half-width reading without the voicing mark") << u"ｶﾁｮｳﾌｳｹﾂ"_s << false;
    }
    void answersAreComparedExactly() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        s52* const opened = start();
        QVERIFY(opened);
        s52& stage = *opened;
        // The first companion is opened too, so an accepted answer can be seen closing it as well.
        QVERIFY(open<s52a>(stage, stage.mnu1));
        s52d* d = open<s52d>(stage, stage.mnu4);
        QVERIFY(d);
        answer(*d, typed);
        QCOMPARE(stage.Command1->enabled(), accepted);
        QCOMPARE(!ui::forms().find<s52d>(), accepted);
        QCOMPARE(!ui::forms().find<s52a>(), accepted);
        // A refused answer shows only the fourth line, since the first companion's button is never
        // clicked; an accepted one shows no box.
        QCOMPARE(lines(), accepted ? QStringList() : QStringList{kMoon});
        if (!accepted)
            QCOMPARE(d->Text1->text(), typed);
    }

    // Return with nothing typed shows no box, keeps the fourth companion open and leaves the clear
    // button disabled.
    void enterInAnEmptyBoxDoesNothing() {
        s52* const opened = start();
        QVERIFY(opened);
        s52d* d = open<s52d>(*opened, opened->mnu4);
        QVERIFY(d);
        QTest::keyClick(d->Text1->lineEdit(), Qt::Key_Return);
        gui::settle();
        QVERIFY(game->desktop.boxes.isEmpty());
        QVERIFY(ui::forms().find<s52d>());
        QVERIFY(!opened->Command1->enabled());
    }

    void theBarGivesItsLineOnlyAtTheEnd() {
        s52* const opened = start();
        QVERIFY(opened);
        s52b* b = open<s52b>(*opened, opened->mnu2);
        QVERIFY(b);
        QScrollBar* bar = b->HScroll1->bar();
        // Stopping 40 pixels short of the end leaves the value strictly between 0 and 1000, and no
        // line is shown.
        play::dragThumb(bar, barEnd(bar) - QPoint(40, 0));
        gui::settle();
        QVERIFY(b->HScroll1->value() > 0 && b->HScroll1->value() < 1000);
        QVERIFY(lines().isEmpty());
        // Arrow keys one by one up to 999 give nothing; the step to 1000 gives the line.
        b->HScroll1->widget()->setFocus();
        // Each Right key moves the bar by one, which the exact stop at 999 confirms; a larger step
        // would overshoot and fail the comparison below.
        while (b->HScroll1->value() < 999)
            QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(b->HScroll1->value(), 999);
        QVERIFY(lines().isEmpty());
        QTest::keyClick(bar, Qt::Key_Right);
        // Reaching 1000 shows the line and sends the bar back to 0 at once.
        QCOMPARE(lines(), QStringList{kBird});
        QCOMPARE(b->HScroll1->value(), 0);
        // The End key gets there at once.
        QTest::keyClick(bar, Qt::Key_End);
        QCOMPARE(lines(), (QStringList{kBird, kBird}));
        QCOMPARE(b->HScroll1->value(), 0);
    }

    void theBoxesGiveTheirLineOnceAllAreChecked_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("linesBeforeLast");
        QTest::addColumn<int>("linesAfterLast");
        // Each click toggles one box by index. Example: {0, 1, 1, 2, 1} checks 0 and 1, unchecks
        // 1, checks 2, and the last click on 1 completes the set, so the line comes only then.
        QTest::newRow("in order") << QList<int>{0, 1, 2} << 0 << 1;
        QTest::newRow("backwards") << QList<int>{2, 1, 0} << 0 << 1;
        QTest::newRow("one unchecked in between") << QList<int>{0, 1, 1, 2, 1} << 0 << 1;
        QTest::newRow("two only") << QList<int>{0, 2} << 0 << 0;
        // Twice round: 1, 0, 2 complete the set and give a line, which also unchecks them all; 2
        // and 0 check again and the last click on 1 gives the second line.
        QTest::newRow("twice round") << QList<int>{1, 0, 2, 2, 0, 1} << 1 << 2;
    }
    void theBoxesGiveTheirLineOnceAllAreChecked() {
        QFETCH(QList<int>, clicks);
        QFETCH(int, linesBeforeLast);
        QFETCH(int, linesAfterLast);
        s52* const opened = start();
        QVERIFY(opened);
        s52c* c = open<s52c>(*opened, opened->mnu3);
        QVERIFY(c);
        for (int i = 0; i + 1 < clicks.size(); ++i)
            play::clickOn(c->Check1[clicks[i]]);
        // QStringList(n, kWind) holds n copies of the third line, so a zero count expects no box
        // at all.
        QCOMPARE(lines(), QStringList(linesBeforeLast, kWind));
        play::clickOn(c->Check1[clicks.last()]);
        QCOMPARE(lines(), QStringList(linesAfterLast, kWind));
        // After the last click the three are never all checked: either the set was just completed
        // and reset, or, as with two only, it never was complete.
        const bool allChecked = c->Check1[0]->value() && c->Check1[1]->value() && c->Check1[2]->value();
        QVERIFY(!allChecked);
        if (linesAfterLast > linesBeforeLast)
            for (ui::CheckBox* box : c->Check1)
                QCOMPARE(box->value(), 0);
    }

    void closingTheStageClosesEveryCompanion() {
        s52* const opened = start();
        QVERIFY(opened);
        s52& stage = *opened;
        QVERIFY(open<s52a>(stage, stage.mnu1));
        QVERIFY(open<s52b>(stage, stage.mnu2));
        QVERIFY(open<s52d>(stage, stage.mnu4));
        // Closing the stage takes its open companions with it, leaving the main window as the only
        // form.
        stage.window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find<s52>());
        QCOMPARE(ui::forms().count(), 1);
        QVERIFY(ui::forms().find<shell::MainForm>()->isVisible());
        QCOMPARE(play::savedStage(*game, 5, 2), (QList<int>{1, ruvo::kFalse, 0}));
    }

    void closingACompanionStartsItAfresh() {
        s52* const opened = start();
        QVERIFY(opened);
        s52d* d = open<s52d>(*opened, opened->mnu4);
        QVERIFY(d);
        // Half the answer is typed but not submitted, so closing must discard it.
        expert::type(d->Text1, u"花鳥"_s);
        d->window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find<s52d>());
        QVERIFY(ui::forms().find<s52>()->isVisible());
        s52d* again = open<s52d>(*opened, opened->mnu4);
        QVERIFY(again);
        QVERIFY(again->Text1->text().isEmpty());
    }
};

RUVO_TEST(S52Test)
#include "S52Test.moc"
