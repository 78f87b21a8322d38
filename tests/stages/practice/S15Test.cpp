// Practice 5: the clear button works only with the tall scroll bar at exactly 15000.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/practice/s15.h"
#include "ui/form/Forms.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s15;

namespace {

// Pixels of the clear icon's yellow in a picture of the widget.
int yellowPixels(QWidget* widget) {
    // grab renders the widget as it is drawn, so a disabled button's greyed picture is counted as
    // it appears. Converting to RGB32 gives pixelColor one fixed format to read.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A grey has near-equal channels, so it cannot have red above 200 and blue below 100
            // at once; only the yellow passes.
            if (c.red() > 200 && c.green() > 160 && c.blue() < 100)
                ++count;
        }
    return count;
}

} // namespace

class S15Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    s15* start() {
        game->startStage(1, 5);
        return ui::forms().find<s15>();
    }
    // The player's fine tuning: one arrow click at a time towards the value, reading the label.
    static void stepTo(s15* form, int value) {
        QScrollBar* bar = form->VScroll1->bar();
        // Each pass clicks one arrow towards the value and checks that the label moved by exactly
        // 1, so a click that skips or jumps fails at once. After 3000 clicks the guard stops the
        // loop, and the final comparison fails if the value was not reached.
        for (int guard = 0; guard < 3000 && form->Label1->caption().toInt() != value; ++guard) {
            const int before = form->Label1->caption().toInt();
            const bool down = before < value;
            play::clickScrollBarPart(bar, down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
            QCOMPARE(form->Label1->caption().toInt(), before + (down ? 1 : -1));
        }
        QCOMPARE(form->Label1->caption(), QString::number(value));
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void playerFindsTheMiddleAndClears() {
        s15* form = start();
        QVERIFY(form);
        QCOMPARE(form->Label1->caption(), u"0"_s);
        QVERIFY(!form->Command2->enabled());
        QVERIFY(form->Command2->visible());

        // The thumb dragged to the middle; the label follows it while it is held.
        QScrollBar* bar = form->VScroll1->bar();
        const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        play::dragThumb(bar, groove.center(),
                        [&] { QCOMPARE(form->Label1->caption(), QString::number(form->VScroll1->value())); });
        // The drag lands only roughly mid-range; the arrow steps that follow are what reach the
        // exact value.
        QVERIFY(form->VScroll1->value() > 10000 && form->VScroll1->value() < 20000);
        stepTo(form, 15000);
        QVERIFY(form->Command2->enabled());

        auto* main = ui::forms().find<shell::MainForm>();
        QList<bool> stageUp;
        play::verifyFirstClear(
            *game, *form, 1, 5, u"このゲームは辛抱も大事"_s,
            [&] {
                // The earlier hook is captured by value and still runs. For each box, the wrapper
                // records whether the stage form still exists while the main window is hidden, and
                // the expected {true, true} shows that both the clear message and the notice come
                // while the stage is up.
                game->desktop.onBox = [&, hook = game->desktop.onBox](const ScriptedDesktop::Box& box) {
                    hook(box);
                    stageUp << (ui::forms().find<s15>() && !main->isVisible());
                };
                gui::click(form->Command2);
            },
            1);
        // The notice comes after the clear, still over the stage, and only then the main window.
        QCOMPARE(game->desktop.boxes.size(), 2);
        QCOMPARE(game->desktop.boxes[1].text,
                 u"初級ステージからヒントボタンが有りませんので、さらにつらいです"_s);
        QCOMPARE(game->desktop.boxes[1].title, u"お知らせ"_s);
        QVERIFY(game->desktop.boxes[1].style == ui::MsgStyle::Info);
        QCOMPARE(stageUp, (QList<bool>{true, true}));
    }

    void onlyTheExactMiddleEnablesTheClearButton_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("enabled");
        // The rows sit one arrow step below, at and above 15000.
        QTest::newRow("14999") << 14999 << false;
        QTest::newRow("15000") << 15000 << true;
        QTest::newRow("15001") << 15001 << false;
    }
    void onlyTheExactMiddleEnablesTheClearButton() {
        QFETCH(int, value);
        QFETCH(bool, enabled);
        s15* form = start();
        QVERIFY(form);
        play::dragThumb(form->VScroll1->bar(),
                        gui::scrollBarPart(form->VScroll1->bar(), QStyle::SC_ScrollBarGroove).center());
        stepTo(form, value);
        QCOMPARE(form->Command2->enabled(), enabled);
        // Only the enabled button clears; a click on the disabled one does nothing at all.
        gui::click(form->Command2);
        // An enabled button clears, raising a box and closing the stage; a disabled one leaves no
        // box and the form open.
        QCOMPARE(game->desktop.boxes.isEmpty(), !enabled);
        QCOMPARE(ui::forms().find<s15>() != nullptr, !enabled);
    }

    void leavingTheMiddleDisablesItAgain() {
        s15* form = start();
        QVERIFY(form);
        QScrollBar* bar = form->VScroll1->bar();
        play::dragThumb(bar, gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove).center());
        stepTo(form, 15000);
        QVERIFY(form->Command2->enabled());
        // A page click here moves the value by one, as the label reading 15001 shows.
        play::clickScrollBarPart(bar, QStyle::SC_ScrollBarAddPage);
        QCOMPARE(form->Label1->caption(), u"15001"_s);
        QVERIFY(!form->Command2->enabled());
        play::clickScrollBarPart(bar, QStyle::SC_ScrollBarSubPage);
        QCOMPARE(form->Label1->caption(), u"15000"_s);
        QVERIFY(form->Command2->enabled());
        // The thumb dragged away to the top.
        play::dragThumb(bar, {gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove).center().x(), 0});
        QCOMPARE(form->Label1->caption(), u"0"_s);
        QVERIFY(!form->Command2->enabled());
    }

    void labelGrowsWithItsText() {
        s15* form = start();
        QVERIFY(form);
        const int narrow = form->Label1->width();
        QScrollBar* bar = form->VScroll1->bar();
        // Dropping the thumb 20 pixels below the bar drives it to the maximum, which the label
        // reads as 30000.
        play::dragThumb(bar, {bar->width() / 2, bar->height() + 20});
        QCOMPARE(form->Label1->caption(), u"30000"_s);
        // From its width with "0", the label must grow to more than three times as wide and to at
        // least the width its text needs, while its left and top stay at 240 and 600.
        QVERIFY(form->Label1->width() > 3 * narrow);
        const QFontMetrics metrics(form->Label1->font());
        QVERIFY(play::pixels(form->Label1).width() >= metrics.horizontalAdvance(u"30000"_s));
        QCOMPARE(form->Label1->left(), 240);
        QCOMPARE(form->Label1->top(), 600);
    }

    void clearPictureIsGreyedWhileDisabled() {
        s15* form = start();
        QVERIFY(form);
        QWidget* button = form->Command2->widget();
        // At the start the value is 0 and the button disabled, so its picture shows no yellow.
        QCOMPARE(yellowPixels(button), 0);
        QScrollBar* bar = form->VScroll1->bar();
        play::dragThumb(bar, gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove).center());
        stepTo(form, 15000);
        QVERIFY(yellowPixels(button) > 0);
    }
};

RUVO_TEST(S15Test)
#include "S15Test.moc"
