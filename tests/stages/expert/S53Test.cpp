// Expert stage 3: the main window's hidden mode menu decides at Load whether the bar's range grows
// to 3000, where the clear icon shows.
#include "ExpertPlay.h"
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "assets/Pictures.h"
#include "shell/MainForm.h"
#include "stages/expert/s53.h"
#include "ui/form/Forms.h"

#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s53;

namespace {
// Text of the box shown as the stage loads in the clear-impossible mode, the mode it starts in.
const QString kImpossible =
    u"現在、クリア不可能モードに設定されていますので、この問題は絶対に解けません、もう一度やり直して下さい"_s;
} // namespace

class S53Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Dereferences the lookup directly, so it relies on init having opened the main window.
    shell::MainForm& main() { return *ui::forms().find<shell::MainForm>(); }

    // In the main window with "5.最上級" chosen: right-click on button 3 and pick the mode.
    void switchMode(const QString& item) {
        shell::MainForm& m = main();
        QVERIFY(m.isVisible());
        // Index 4 of the level list is the one chooseLevel(5) in init selects.
        QCOMPARE(m.Combo1->listIndex(), 4);
        play::pickFromPopup(m, play::centre(m.Command3), {item});
    }

    // Starts the stage with button 3; the boxes shown while it loads are checked by the caller.
    s53* start() {
        gui::click(main().Command3);
        return ui::forms().find<s53>();
    }

    static QPoint barBottom(QScrollBar* bar) {
        const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        // The bottom end of the groove at mid-width: dragging a vertical thumb there takes the bar
        // to its maximum.
        return {groove.center().x(), groove.bottom()};
    }

private slots:
    void init() {
        // Every test starts in the main window with level 5 chosen, so button 3 starts this stage.
        game = std::make_unique<GameFixture>(expert::recordWith({1, 2}));
        game->openMain();
        game->chooseLevel(5);
    }
    void cleanup() { game.reset(); }

    void atStartTheStageCannotBeCleared() {
        bool stageUpAtBox = true;
        game->desktop.onBox = [&](const ScriptedDesktop::Box&) {
            s53* s = ui::forms().find<s53>();
            stageUpAtBox = s && s->isVisible();
        };
        s53* const opened = start();
        game->desktop.onBox = nullptr;
        QVERIFY(opened);
        s53& form = *opened;
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, kImpossible);
        QCOMPARE(game->desktop.boxes[0].title, u"クリア不可能モード"_s);
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::Info);
        QVERIFY(!stageUpAtBox); // the box comes at Load, before the window
        QCOMPARE(form.caption(), u"最上級3 [クリア不可能モード]"_s);
        QCOMPARE(play::savedStage(*game, 5, 3), (QList<int>{1, ruvo::kFalse, 0}));

        // A full minute passes without the range moving from 1000, and the bar's end shows neither
        // a value past 1000 nor the icon.
        game->clock.advance(60000);
        QCOMPARE(form.VScroll1->max(), 1000);
        play::dragThumb(form.VScroll1->bar(), barBottom(form.VScroll1->bar()));
        gui::settle();
        QCOMPARE(form.VScroll1->value(), 1000);
        QCOMPARE(form.Label5->caption(), u"1000"_s);
        QVERIFY(!form.Image2->visible());
    }

    void thePopupModeMenuSwitchesTheStageBothWays() {
        switchMode(u"クリア可能モード"_s);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"クリア可能モードに切り替えました"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"モード変更"_s);
        s53* const opened = start();
        QVERIFY(opened);
        QCOMPARE(opened->caption(), u"最上級3 [クリア可能モード]"_s);
        QCOMPARE(game->desktop.boxes.size(), 1); // no box at Load
        opened->window()->close();
        gui::settle();

        switchMode(u"クリア不可能モード"_s);
        QCOMPARE(game->desktop.boxes.last().text, u"クリア不可能モードに切り替えました"_s);
        s53* const again = start();
        QVERIFY(again);
        QCOMPARE(again->caption(), u"最上級3 [クリア不可能モード]"_s);
        QCOMPARE(game->desktop.boxes.last().text, kImpossible);
        // Three boxes: the two switches and the Load box of the impossible mode.
        QCOMPARE(game->desktop.boxes.size(), 3);
        // Twenty seconds would take the range to 3000 in the possible mode; here it stays at 1000.
        game->clock.advance(20000);
        QCOMPARE(again->VScroll1->max(), 1000);
    }

    void inThePossibleModeTheRangeGrowsAndTheBarAt3000Clears() {
        switchMode(u"クリア可能モード"_s);
        s53* const opened = start();
        QVERIFY(opened);
        s53& form = *opened;
        // The range grows 10 per 100 ms from 1000: 19800 ms more adds 1980 for 2990, the next 100
        // ms reaches 3000 and the timer stops, so five more seconds change nothing.
        QCOMPARE(form.VScroll1->max(), 1000);
        game->clock.advance(100);
        QCOMPARE(form.VScroll1->max(), 1010);
        game->clock.advance(19800);
        QCOMPARE(form.VScroll1->max(), 2990);
        game->clock.advance(100);
        QCOMPARE(form.VScroll1->max(), 3000);
        QVERIFY(!form.Timer1->enabled());
        game->clock.advance(5000);
        QCOMPARE(form.VScroll1->max(), 3000);
        QCOMPARE(form.VScroll1->value(), 0);

        // While the thumb is held only the label follows; the icon comes on release.
        QScrollBar* bar = form.VScroll1->bar();
        bool iconWhileHeld = false;
        // The callback runs during the drag and ORs in any moment the icon was visible.
        play::dragThumb(bar, barBottom(bar), [&] { iconWhileHeld |= form.Image2->visible(); });
        gui::settle();
        QVERIFY(!iconWhileHeld);
        QCOMPARE(form.VScroll1->value(), 3000);
        QCOMPARE(form.Label5->caption(), u"3000"_s);
        QVERIFY(form.Image2->visible());

        // One step back hides it again, one step on shows it.
        play::clickScrollBarPart(bar, QStyle::SC_ScrollBarSubLine);
        QCOMPARE(form.Label5->caption(), u"2999"_s);
        QVERIFY(!form.Image2->visible());
        play::clickScrollBarPart(bar, QStyle::SC_ScrollBarAddLine);
        QVERIFY(form.Image2->visible());
        QVERIFY(play::reachable(form.Image2, 120, 120));

        // Clicking the icon clears 5-3 with its closing message; the clear count becomes 23 and
        // button 5 of the main window stays disabled.
        play::verifyFirstClear(*game, form, 5, 3, u"己の力量を試すために・・・"_s,
                               [&] { play::clickOn(form.Image2); });
        QCOMPARE(play::savedRecord(*game).clearCount, int16_t(23));
        QVERIFY(!main().Command5->enabled());
    }

    void theRangeStopsGrowingWhenTheStageCloses() {
        switchMode(u"クリア可能モード"_s);
        s53* const opened = start();
        QVERIFY(opened);
        // The stage runs one second before it closes; the 30 seconds after would have finished the
        // growth had the timer outlived the form.
        game->clock.advance(1000);
        opened->window()->close();
        gui::settle();
        game->clock.advance(30000);
        QVERIFY(!ui::forms().find<s53>());
        QVERIFY(main().isVisible());
        // Opened again, it starts from 1000 and takes its full 20 seconds.
        s53* const again = start();
        QVERIFY(again);
        QCOMPARE(again->VScroll1->max(), 1000);
        // 199 ticks of 10 from 1000 give 2990, the same as a first opening, so nothing carried
        // over.
        game->clock.advance(19900);
        QCOMPARE(again->VScroll1->max(), 2990);
    }

    void theDetailsButtonWidensTheWindowOnce() {
        // Default mode here, so the one box counted at the end is the Load box, not one from the
        // details button.
        s53* const opened = start();
        QVERIFY(opened);
        s53& form = *opened;
        QVERIFY(!play::reachable(form.Image1, 300, 300));
        QVERIFY(!play::reachable(form.Label4, 60, 60));
        // One click widens the window to 5970 and disables the button, bringing the picture and
        // the red label into reach.
        play::clickOn(form.Command1);
        QCOMPARE(form.width(), 5970);
        QVERIFY(!form.Command1->enabled());
        QVERIFY(play::reachable(form.Image1, 300, 300));
        QVERIFY(play::reachable(form.Label4, 60, 60));
        QCOMPARE(form.Image1->picture().deviceIndependentSize().toSize(), QSize(140, 39));
        QCOMPARE(form.Label4->foreColor(), QColor(0xff, 0, 0));
        // A second click on the disabled button changes neither the width nor the box count.
        play::clickOn(form.Command1);
        QCOMPARE(form.width(), 5970);
        QCOMPARE(game->desktop.boxes.size(), 1);
    }
};

RUVO_TEST(S53Test)
#include "S53Test.moc"
