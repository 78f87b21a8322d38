// Intermediate stage 3: four black bars wall in the icon; a mouse-move report on a bar fails, so
// only a pointer that jumps over a bar in one move reaches the icon.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/intermediate/s33.h"
#include "ui/form/Forms.h"

#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s33;

namespace {
// The icon's middle, in client pixels.
const QPoint kIcon = play::atTwips(1440, 960);
} // namespace

class S33Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    s33* start() {
        game->startStage(3, 3);
        return ui::forms().find<s33>();
    }

    static void sides_data() {
        QTest::addColumn<QPoint>("outside"); // bare window beyond the bar
        QTest::addColumn<int>("bar");
        QTest::newRow("from the left") << play::atTwips(600, 960) << 1;
        QTest::newRow("from the right") << play::atTwips(2400, 960) << 3;
        QTest::newRow("from above") << play::atTwips(1440, 240) << 0;
        QTest::newRow("from below") << play::atTwips(1440, 1800) << 2;
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void barsRingTheIconAndLieAboveItsEdge() {
        s33* const opened = start();
        QVERIFY(opened);
        s33& form = *opened;
        QVERIFY(form.Image1->visible());
        for (ui::Label* bar : form.Label1)
            QCOMPARE(bar->backColor(), QColor(Qt::black));
        QCOMPARE(play::controlAt(form, kIcon), form.Image1);
        // The top and left bars cover the icon's first row and column of pixels.
        QCOMPARE(play::controlAt(form, play::atTwips(1440, 840)), form.Label1[0]);
        QCOMPARE(play::controlAt(form, play::atTwips(1320, 960)), form.Label1[1]);
        QCOMPARE(play::controlAt(form, play::atTwips(1335, 960)), form.Image1);
        QCOMPARE(play::controlAt(form, play::atTwips(1440, 855)), form.Image1);
    }

    void slowWalkToTheIconFailsOnTheBar_data() { sides_data(); }
    void slowWalkToTheIconFailsOnTheBar() {
        QFETCH(QPoint, outside);
        QFETCH(int, bar);
        s33* const opened = start();
        QVERIFY(opened);
        s33& form = *opened;
        const ui::Control* const expected = form.Label1[bar];
        const play::Walk walk = play::walk(form, {outside, kIcon}, {}, play::Until::FirstTouch);
        QCOMPARE(walk.touched, expected);
        QVERIFY(walk.formGone);
        gui::settle();
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"黒い所にふれたから、初めから"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"ダメ"_s);
        QVERIFY(!ui::forms().find<s33>());
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->isVisible());
        QVERIFY(!main->stageButtons()[2]->fontBold());
        QCOMPARE(play::savedRecord(*game).clearFlag[3][3], ruvo::kFalse);
    }

    // The trick: one move carries the pointer over the bar, and the icon clears.
    void jumpOverTheBarAndClear_data() { sides_data(); }
    void jumpOverTheBarAndClear() {
        QFETCH(QPoint, outside);
        s33* const opened = start();
        QVERIFY(opened);
        s33& form = *opened;
        // The pointer comes into the window beyond the bar, then one move lands on the icon.
        QCOMPARE(play::walk(form, {outside}).touched, nullptr);
        play::moveTo(form, kIcon);
        QVERIFY(ui::forms().find<s33>());
        QVERIFY(game->desktop.boxes.isEmpty());
        // Small moves on the icon itself are harmless.
        QCOMPARE(play::walk(form, {kIcon, kIcon + QPoint(3, 3)}).touched, form.Image1);
        QVERIFY(game->desktop.boxes.isEmpty());
        play::verifyFirstClear(*game, form, 3, 3, u"この辺りまでくるとツライか？"_s,
                               [&] { play::clickAt(form, kIcon); });
    }

    void pressOnTheBareWindowShowsTheHiddenMessage_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("left button, corner") << Qt::LeftButton << play::atTwips(150, 150);
        QTest::newRow("right button, top right") << Qt::RightButton << play::atTwips(2700, 150);
        QTest::newRow("middle button, bottom left") << Qt::MiddleButton << play::atTwips(150, 1800);
    }
    void pressOnTheBareWindowShowsTheHiddenMessage() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, at);
        s33* const opened = start();
        QVERIFY(opened);
        s33& form = *opened;
        QCOMPARE(play::walk(form, {play::atTwips(60, 60), at}).touched, nullptr);
        play::pressAt(form, at, button);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"このメッセージを見つけたのはすごいが、ヒントは特にないぞ"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"隠しメッセージ"_s);
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::Info);
        QVERIFY(ui::forms().find<s33>());
        QVERIFY(form.isVisible());
    }
};

RUVO_TEST(S33Test)
#include "S33Test.moc"
