// Advanced stage 2: every number even, option 2, an even entry picked; the hint is grey on grey.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/advanced/s42.h"
#include "ui/form/Forms.h"
#include "ui/look/Style.h"

#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s42;

// Qt Test suite for stage 4-2. init() and cleanup() give every test function, and every data row
// of judge, its own GameFixture, so message boxes never carry over between rows.
class S42Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Opens level 4 stage 2 through the fixture and returns the open form, or null if none opened.
    // Each test checks the result with QVERIFY before dereferencing it.
    s42* start() {
        game->startStage(4, 2);
        return ui::forms().find<s42>();
    }

    // The order H1 H2 H3 V1 V2 V3 matches judge_data's barSteps lists and labels(). Index i
    // therefore pairs a bar with its arrow steps and with the label that shows its value.
    static std::array<ui::ScrollBar*, 6> bars(s42& f) {
        return {f.HScroll1, f.HScroll2, f.HScroll3, f.VScroll1, f.VScroll2, f.VScroll3};
    }
    static std::array<ui::Label*, 6> labels(s42& f) {
        return {f.Label1, f.Label2, f.Label3, f.Label4, f.Label5, f.Label6};
    }
    static std::array<ui::OptionButton*, 3> options(s42& f) { return {f.Option1, f.Option2, f.Option3}; }

    // A count of zero clicks nothing, which lets judge_data rows leave a button untouched.
    static void press(ui::Control* c, int times = 1) {
        for (int i = 0; i < times; ++i)
            play::clickOn(c);
    }

    // Clicks a bar's arrows: positive steps raise the value, negative lower it.
    static void step(ui::ScrollBar* bar, int steps) {
        // Zero steps clicks neither arrow, since the loop then runs std::abs(0) times.
        const auto part = steps > 0 ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine;
        for (int i = 0; i < std::abs(steps); ++i)
            play::clickScrollBarPart(bar->bar(), part);
    }

    // Looks only at the last box, and is false while no box has been shown.
    static bool judgedRight(const GameFixture& game) {
        return !game.desktop.boxes.isEmpty() && game.desktop.boxes.last().text == u"オールライト"_s;
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    // Button counts, traced from countingButtonsCountByOneAndByThree: Command1 starts at 1 and
    // adds 1, so one or three presses give 2 or 4, and none leaves 1. Command2 starts at 168 and
    // adds 3, so zero or two presses give 168 or 174, and one gives 171. option is 1-based. pick
    // is a Combo1 index, or -1 for none.
    void judge_data() {
        QTest::addColumn<QList<int>>("barSteps"); // arrow clicks on H1 H2 H3 V1 V2 V3
        QTest::addColumn<int>("presses1");
        QTest::addColumn<int>("presses2");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("pick");
        QTest::addColumn<bool>("accepted");
        // One arrow click down on each vertical bar and none on the horizontals. By the row names
        // the verticals open odd (V2 at 999 goes to 998, and -2 gives 997) while the horizontals
        // open even, so +1 on H1 turns 1000 into 1001 but +2 keeps it even.
        const QList<int> evenBars{0, 0, 0, -1, -1, -1};
        QTest::newRow("all even, 2, 51548") << evenBars << 1 << 0 << 2 << 2 << true;
        QTest::newRow("all even, 2, 4956") << evenBars << 1 << 0 << 2 << 1 << true;
        QTest::newRow("168 pressed twice") << evenBars << 1 << 2 << 2 << 2 << true;
        QTest::newRow("1 pressed three times") << evenBars << 3 << 0 << 2 << 2 << true;
        QTest::newRow("horizontal bars raised by two")
            << QList<int>{2, 2, 2, -1, -1, -1} << 1 << 0 << 2 << 2 << true;
        QTest::newRow("168 pressed once") << evenBars << 1 << 1 << 2 << 2 << false;
        QTest::newRow("1 left odd") << evenBars << 0 << 0 << 2 << 2 << false;
        QTest::newRow("nothing picked") << evenBars << 1 << 0 << 2 << -1 << false;
        QTest::newRow("235 picked") << evenBars << 1 << 0 << 2 << 0 << false;
        QTest::newRow("4125 picked") << evenBars << 1 << 0 << 2 << 3 << false;
        QTest::newRow("option 1") << evenBars << 1 << 0 << 1 << 2 << false;
        QTest::newRow("option 3") << evenBars << 1 << 0 << 3 << 2 << false;
        // The form is untouched except for option 1, which judge still clicks because it always
        // presses the option the row names.
        QTest::newRow("as it opens") << QList<int>{0, 0, 0, 0, 0, 0} << 0 << 0 << 1 << -1 << false;
        QTest::newRow("9999 left odd") << QList<int>{0, 0, 0, 0, -1, -1} << 1 << 0 << 2 << 2 << false;
        QTest::newRow("99 left odd") << QList<int>{0, 0, 0, -1, -1, 0} << 1 << 0 << 2 << 2 << false;
        QTest::newRow("1000 raised to 1001") << QList<int>{1, 0, 0, -1, -1, -1} << 1 << 0 << 2 << 2 << false;
        QTest::newRow("10 raised to 11") << QList<int>{0, 0, 1, -1, -1, -1} << 1 << 0 << 2 << 2 << false;
        QTest::newRow("998 lowered to 997") << QList<int>{0, 0, 0, -1, -2, -1} << 1 << 0 << 2 << 2 << false;
    }
    // Steps run in a fixed order: bars, Command1, Command2, the option, the list, then Command3 as
    // the judge.
    void judge() {
        QFETCH(QList<int>, barSteps);
        QFETCH(int, presses1);
        QFETCH(int, presses2);
        QFETCH(int, option);
        QFETCH(int, pick);
        QFETCH(bool, accepted);
        s42* const opened = start();
        QVERIFY(opened);
        s42& form = *opened;
        for (int i = 0; i < 6; ++i)
            step(bars(form)[i], barSteps[i]);
        press(form.Command1, presses1);
        press(form.Command2, presses2);
        press(options(form)[option - 1]);
        // Confirms the option button really is set, so a rejected row fails for the reason in its
        // name rather than a missed click.
        QVERIFY(options(form)[option - 1]->value());
        if (pick >= 0)
            gui::pickItem(form.Combo1, pick);
        press(form.Command3);

        // Exactly one box appears per judgement, whichever the outcome, and both outcomes use the
        // Info style.
        QCOMPARE(game->desktop.boxes.size(), 1);
        const ScriptedDesktop::Box& box = game->desktop.boxes[0];
        QCOMPARE(box.text, accepted ? u"オールライト"_s : u"ダメだよん"_s);
        QCOMPARE(box.title, accepted ? u"合格"_s : u"ガンバレ"_s);
        QCOMPARE(box.style, ui::MsgStyle::Info);
        // Acceptance shows Image1 and disables Command3. Rejection leaves Command3 enabled for
        // another try.
        QCOMPARE(form.Image1->visible(), accepted);
        QCOMPARE(form.Command3->enabled(), !accepted);
    }

    // Plays the row "all even, 2, 51548" by hand, then checks that the disabled judge cannot take
    // the acceptance back.
    void afterAcceptanceTheIconStaysAndClears() {
        s42* const opened = start();
        QVERIFY(opened);
        s42& form = *opened;
        for (ui::ScrollBar* bar : {form.VScroll1, form.VScroll2, form.VScroll3})
            step(bar, -1);
        press(form.Command1);
        press(form.Option2);
        gui::pickItem(form.Combo1, 2);
        press(form.Command3);
        QVERIFY(judgedRight(*game));

        // Numbers changed afterwards change nothing: the judge is off, the icon stays.
        press(form.Command1);
        step(form.HScroll1, 1);
        press(form.Command3);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QVERIFY(form.Image1->visible());
        QVERIFY(!form.Command3->enabled());

        // Clicking Image1 is the action handed to play::verifyFirstClear for stage 4-2, with its
        // expected text.
        play::verifyFirstClear(*game, form, 4, 2, u"疲れた？"_s, [&] { play::clickOn(form.Image1); });
    }

    void labelsFollowTheirBarsWhileDragged_data() {
        QTest::addColumn<int>("bar");
        for (int i = 0; i < 6; ++i)
            QTest::newRow(qPrintable(u"bar %1"_s.arg(i + 1))) << i;
    }
    // The label is compared with its bar at every step of the drag, not only after release. seen
    // must collect more than three distinct captions, so the check covered several values. A final
    // arrow click shows that clicks update the label too.
    void labelsFollowTheirBarsWhileDragged() {
        QFETCH(int, bar);
        s42* const opened = start();
        QVERIFY(opened);
        s42& form = *opened;
        ui::ScrollBar* const dragged = bars(form)[bar];
        ui::Label* const label = labels(form)[bar];
        QCOMPARE(label->caption(), QString::number(dragged->value()));
        const QRect groove = gui::scrollBarPart(dragged->bar(), QStyle::SC_ScrollBarGroove);
        QSet<QString> seen;
        play::dragThumb(dragged->bar(), groove.center(), [&] {
            QCOMPARE(label->caption(), QString::number(dragged->value()));
            seen << label->caption();
        });
        QVERIFY(seen.size() > 3);
        step(dragged, 1);
        QCOMPARE(label->caption(), QString::number(dragged->value()));
        // The other labels keep their numbers.
        for (int i = 0; i < 6; ++i)
            if (i != bar)
                QCOMPARE(labels(form)[i]->caption(), QString::number(bars(form)[i]->value()));
    }

    // Three presses each: 1 + 3×1 = 4 and 168 + 3×3 = 177.
    void countingButtonsCountByOneAndByThree() {
        s42* const opened = start();
        QVERIFY(opened);
        s42& form = *opened;
        press(form.Command1, 3);
        press(form.Command2, 3);
        QCOMPARE(form.Command1->caption(), u"4"_s);
        QCOMPARE(form.Command2->caption(), u"177"_s);
    }

    // Also checks the up-arrow cursor shown over the hint field.
    void theHintIsGreyOnGreyUntilSelected() {
        s42* const opened = start();
        QVERIFY(opened);
        s42& form = *opened;
        QLineEdit* hint = form.Text1->lineEdit();
        QVERIFY(hint);
        QCOMPARE(hint->cursor().shape(), Qt::UpArrowCursor);
        // Counts the pixels exactly equal to ui::formGrey() in a grab of the line edit, and
        // returns that count together with the total pixel count.
        auto greyPixels = [&] {
            const QImage shot = hint->grab().toImage();
            int grey = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    grey += shot.pixelColor(x, y) == ui::formGrey();
            return std::pair{grey, shot.width() * shot.height()};
        };
        // No border, and the words in the same grey as the box and the form: nothing to see.
        const auto [unseen, all] = greyPixels();
        // Every pixel grey means that neither a border nor the text differs from the background.
        QCOMPARE(unseen, all);

        // Selected, the words stand out; typing changes nothing.
        play::clickOn(form.Text1);
        // The click gives Text1 focus, so Ctrl+A sent to the window selects its whole text. With
        // the selection shown, more than half of the pixels must then differ from the grey.
        QTest::keyClick(form.window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(hint->selectedText(), u"偶数のみでたのむわ"_s);
        const auto [seen, total] = greyPixels();
        QVERIFY(seen < total / 2);
        // Typing x leaves the text unchanged.
        QTest::keyClicks(hint, u"x"_s);
        QCOMPARE(form.Text1->text(), u"偶数のみでたのむわ"_s);
    }
};

RUVO_TEST(S42Test)
#include "S42Test.moc"
