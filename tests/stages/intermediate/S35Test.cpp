// Intermediate stage 5: the icon shows at exactly 7465 of 0 to 10000; the hint button reads
// "ヒソト" for ten seconds and "ヒント" for half a second, and only then gives the hint.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/intermediate/s35.h"
#include "ui/form/Forms.h"

#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s35;

// Each test starts from a new fixture, opens level 3 stage 5, and works the scroll bar with the
// mouse or keys. The shared game clock drives the hint button's caption.
class S35Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    s35* start() {
        game->startStage(3, 5);
        return ui::forms().find<s35>();
    }

    // The label shows the value in decimal, and the icon is visible only at exactly 7465. Callers
    // check this after every drag step and every arrow click, not only at the end.
    static void verifyIconFollows(const s35& form) {
        const int v = form.HScroll1->value();
        QCOMPARE(form.Label1->caption(), QString::number(v));
        QCOMPARE(form.Image1->visible(), v == 7465);
    }

    // The player drags the thumb to where 7465 about lies, then steps with the arrows to target.
    static void bringTo(s35& form, int target) {
        // Worked example: a 200-pixel groove starting at 16 with a 20-pixel thumb gives span 180.
        // The thumb's centre then runs from 26 (value 0) to 206 (value 10000), and 7465 lands at x
        // = 16 + 10 + 180*7465/10000 = 160.
        QScrollBar* bar = form.HScroll1->bar();
        const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        const QRect thumb = gui::scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
        const int span = groove.width() - thumb.width();
        const int x = groove.left() + thumb.width() / 2 + span * 7465 / 10000;
        play::dragThumb(bar, QPoint(x, groove.center().y()), [&] { verifyIconFollows(form); });
        verifyIconFollows(form);
        // Dragging is only as exact as one pixel allows at 10000 values, so it must land within
        // 100. Arrow clicks then step by one until the value reaches target.
        QVERIFY(std::abs(form.HScroll1->value() - 7465) < 100);
        while (form.HScroll1->value() != target) {
            const bool up = form.HScroll1->value() < target;
            play::clickScrollBarPart(bar, up ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
            verifyIconFollows(form);
        }
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    // The form opens at value 0 on a range of 0 to 10000, with the caption the timer shows first.
    void opensAtZeroWithTheJokeCaption() {
        s35* const opened = start();
        QVERIFY(opened);
        s35& form = *opened;
        QCOMPARE(form.HScroll1->value(), 0);
        QCOMPARE(form.HScroll1->min(), 0);
        QCOMPARE(form.HScroll1->max(), 10000);
        QCOMPARE(form.Label1->caption(), u"0"_s);
        QCOMPARE(form.Command1->caption(), u"ヒソト"_s);
        QVERIFY(!form.Image1->visible());
    }

    // Only the exact value shows the icon; the arrows step by one.
    void onlyExactly7465ShowsTheIcon_data() {
        // The values on either side of 7465 show that nothing but the exact value counts.
        QTest::addColumn<int>("value");
        QTest::newRow("7464") << 7464;
        QTest::newRow("7465") << 7465;
        QTest::newRow("7466") << 7466;
    }
    void onlyExactly7465ShowsTheIcon() {
        QFETCH(int, value);
        s35* const opened = start();
        QVERIFY(opened);
        s35& form = *opened;
        bringTo(form, value);
        QCOMPARE(form.HScroll1->value(), value);
        // The icon takes the hit only when the value is 7465.
        QCOMPARE(play::controlAt(form, play::centre(form.Image1)) == form.Image1, value == 7465);
    }

    void keysReachItToo() {
        s35* const opened = start();
        QVERIFY(opened);
        s35& form = *opened;
        form.HScroll1->setFocus();
        // End takes the value to the maximum. From 7467, three Left presses pass through 7465,
        // where the icon shows, and on to 7464, where it hides again.
        QTest::keyClick(form.HScroll1->widget(), Qt::Key_End);
        verifyIconFollows(form);
        QCOMPARE(form.Label1->caption(), u"10000"_s);
        form.HScroll1->setValue(7467);
        for (int v : {7466, 7465, 7464}) {
            QTest::keyClick(form.HScroll1->widget(), Qt::Key_Left);
            QCOMPARE(form.HScroll1->value(), v);
            verifyIconFollows(form);
        }
    }

    void iconAt7465Clears() {
        s35* const opened = start();
        QVERIFY(opened);
        s35& form = *opened;
        bringTo(form, 7465);
        play::verifyFirstClear(*game, form, 3, 5, u"上級もつらいがガンバッテ☆"_s,
                               [&] { play::clickOn(form.Image1); });
    }

    // The caption on the clock: ten seconds of the joke, half a second of the real word.
    void captionAlternatesOnTheTimer() {
        s35* const opened = start();
        QVERIFY(opened);
        s35& form = *opened;
        // The cycle is 10500 ms: the first caption for 10000 ms, the other for 500 ms. The
        // switches therefore fall at 10000, 10500, 20500, 21000 and 31000, and each pair of rows
        // brackets one of them.
        const QList<QPair<int, QString>> expected = {
            {9999, u"ヒソト"_s},  {10000, u"ヒント"_s}, {10499, u"ヒント"_s},
            {10500, u"ヒソト"_s}, {20499, u"ヒソト"_s}, {20500, u"ヒント"_s},
            {21000, u"ヒソト"_s}, {30999, u"ヒソト"_s}, {31000, u"ヒント"_s},
        };
        long long now = 0;
        for (const auto& [at, caption] : expected) {
            // The clock only moves forward, so it advances by the gap since the last row. From
            // 9999 to 10000, for example, it moves 1 ms.
            game->clock.advance(at - now);
            now = at;
            QCOMPARE(form.Command1->caption(), caption);
        }
    }

    void buttonGivesTheHintOnlyWhileItReadsHint_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // 10250 falls inside the first 500 ms window and 20700 inside the second (20500 to 21000).
        // The other rows fall outside, where the button gives the other box.
        QTest::newRow("at once") << 0 << u"ヒントというよりヒソトだったりして"_s << u"ヒソト"_s;
        QTest::newRow("just before") << 9999 << u"ヒントというよりヒソトだったりして"_s << u"ヒソト"_s;
        QTest::newRow("the half second") << 10250 << u"74?5"_s << u"よくぞ気づいた"_s;
        QTest::newRow("just after") << 10500 << u"ヒントというよりヒソトだったりして"_s << u"ヒソト"_s;
        QTest::newRow("second time round") << 20700 << u"74?5"_s << u"よくぞ気づいた"_s;
    }
    void buttonGivesTheHintOnlyWhileItReadsHint() {
        QFETCH(int, ms);
        QFETCH(QString, text);
        QFETCH(QString, title);
        s35* const opened = start();
        QVERIFY(opened);
        s35& form = *opened;
        game->clock.advance(ms);
        play::clickAt(form, play::centre(form.Command1));
        // Exactly one box appears either way, and the stage stays loaded.
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, text);
        QCOMPARE(game->desktop.boxes[0].title, title);
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::Info);
        QVERIFY(ui::forms().find<s35>());
    }
};

RUVO_TEST(S35Test)
#include "S35Test.moc"
