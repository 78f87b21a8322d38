/*
 * Builds advanced stage 5, a timed maze of corridor labels over a full-window black label, with
 * six timers driving its moving parts. Moving over the start label shows the black labels and the
 * icon and enables every timer; touching black, pressing on a corridor or the countdown reaching
 * zero stops the timers and unloads, while clicking the icon clears. Timer1 grows corridor 9,
 * Timer2 slides corridor 27, Timer3 swaps gates, Timer4 and Timer5 move black squares and Timer6
 * counts seconds. A small corner label offers an easy mode that slows the moving parts.
 */
#include "stages/advanced/s45.h"

#include "assets/Pictures.h"
#include "core/Sound.h"
#include "core/ruvo.h"
#include "ui/base/Text.h"
#include "ui/desktop/Desktop.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace stages {

namespace {
constexpr int kNormalInterval = 100; // Timer1's interval; EASY mode doubles it
constexpr int kGrowStep = 120;
constexpr int kGrowFrom = 495;
constexpr int kGrowUpTo = 3735;
constexpr int kMoveStep = 150;
constexpr int kMoveFrom = 4800;
constexpr int kMoveDownTo = 3360;
constexpr int kSweepStep = 120;
constexpr int kSweepRightFrom = 4680;
constexpr int kSweepRightEnd = 6960;
constexpr int kSweepLeftFrom = 6720;
constexpr int kFallStep = 120;
constexpr int kFallFrom = -120;
constexpr int kFallEnd = 3360;
constexpr int kWarnFrom = 10; // seconds left from which every second beeps
} // namespace

s45::s45() : StageForm(u"s45"_s, u"上級5"_s, {7170, 4530}) {
    // Every timer starts disabled; Label2_MouseMove enables them together.
    Timer1 = addTimer(kNormalInterval, false);
    Timer2 = addTimer(150, false);
    Timer3 = addTimer(400, false);
    Timer4 = addTimer(40, false);
    Timer5 = addTimer(30, false);
    Timer6 = addTimer(1000, false);
    // Timer6 keeps the seconds left as text in its tag, starting at 60.
    Timer6->setTag(u"60"_s);

    const auto black = [this](int i, const ui::Rect& r) {
        Label1[i] = addLabel(r);
        Label1[i]->setIndex(i);
        Label1[i]->setBackColor(ui::vbColor(0x80000007));
        // Hidden until the start, so touching black cannot end the game before it begins.
        Label1[i]->setVisible(false);
        Label1[i]->onMouseMove = [this, i](const ui::MouseArgs&) { Label1_MouseMove(i); };
    };
    const auto corridor = [this](int i, const ui::Rect& r) {
        Label3[i] = addLabel(r);
        Label3[i]->setIndex(i);
        Label3[i]->onMouseDown = [this, i](const ui::MouseArgs&) { Label3_MouseDown(i); };
    };

    // Declared from the top of the stacking order down: an earlier control covers a later one.
    // Pieces that touch mostly overlap by one pixel, so the way is a pixel wide at the joins.
    black(6, {1080, 120, 135, 975});
    black(5, {5640, -120, 255, 255});
    black(4, {6720, 1080, 255, 255});
    black(3, {4680, 1560, 255, 255});
    corridor(32, {3840, 2640, 135, 375});
    corridor(31, {3960, 1800, 135, 375});
    // Gate 31 starts closed while 30 and 32 are open; Timer3 swaps them.
    Label3[31]->setVisible(false);
    corridor(30, {3840, 960, 135, 255});
    corridor(29, {3480, 360, 495, 135});
    corridor(27, {4680, 3600, 615, 135});
    black(2, {240, 2040, 135, 1575});
    black(1, {480, 960, 135, 975});
    Image1 = addImage({5640, 1200, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);
    Image1->setMouseIcon(pictures::clickCursor());
    corridor(26, {5520, 1080, 495, 495});
    corridor(25, {5880, 1560, 135, 375});
    corridor(24, {5400, 1920, 615, 135});
    corridor(23, {5280, 720, 135, 1335});
    corridor(22, {5280, 720, 975, 135});
    corridor(21, {6240, 720, 135, 1935});
    corridor(20, {4920, 2400, 1455, 255});
    corridor(19, {4680, 240, 255, 2415});
    corridor(18, {4680, 240, 2055, 255});
    corridor(17, {6720, 240, 255, 2895});
    corridor(16, {3840, 3000, 2895, 255});
    corridor(15, {3840, 2160, 255, 495});
    corridor(14, {3840, 1200, 255, 615});
    corridor(13, {3840, 360, 255, 615});
    corridor(12, {5040, 3600, 255, 615});
    corridor(11, {3480, 360, 135, 3255});
    corridor(10, {2160, 3960, 3135, 255});
    // Corridor 9 starts at the height Timer1 restarts it from.
    corridor(9, {2280, 480, 255, kGrowFrom});
    corridor(8, {1920, 360, 495, 135});
    corridor(7, {1800, 360, 135, 615});
    corridor(6, {1680, 960, 255, 135});
    corridor(5, {1560, 600, 135, 495});
    corridor(4, {1440, 480, 255, 255});
    corridor(3, {1200, 480, 255, 255});
    corridor(2, {1080, 480, 255, 3735});
    corridor(1, {600, 3960, 495, 255});
    corridor(0, {240, 600, 375, 3615});
    Label2 = addLabel({240, 240, 735, 255}, u"スタート"_s);
    Label2->setBorder(true);
    Label2->setAlignment(ui::Align::Center);
    corridor(28, {120, 120, 975, 495});
    // The easy-mode switch, a small label near the bottom right corner.
    Label4 = addLabel({6720, 4320, 255, 135});
    // Added last, so it lies under everything else and shows black wherever no corridor is.
    black(0, {0, 0, 7335, 4575});

    Label2->onMouseMove = [this](const ui::MouseArgs&) { Label2_MouseMove(); };
    Label4->onClick = [this] { Label4_Click(); };
    Image1->onClick = [this] { Image1_Click(); };
    Timer1->onTimer = [this] { Timer1_Timer(); };
    Timer2->onTimer = [this] { Timer2_Timer(); };
    Timer3->onTimer = [this] { Timer3_Timer(); };
    Timer4->onTimer = [this] { Timer4_Timer(); };
    Timer5->onTimer = [this] { Timer5_Timer(); };
    Timer6->onTimer = [this] { Timer6_Timer(); };
}

void s45::Label2_MouseMove() {
    // Includes the full-window square, so from now on any black area ends the game.
    for (ui::Label* l : Label1)
        l->setVisible(true);
    Label2->setVisible(false);
    Image1->setVisible(true);
    // Includes Timer6, so the countdown starts together with the moving parts.
    for (ui::Timer* t : timers())
        t->setEnabled(true);
    setCaption(u"残り60秒"_s);
}

void s45::stopTimers() {
    for (ui::Timer* t : timers())
        t->setEnabled(false);
}

void s45::Label1_MouseMove(int) {
    // Timers stop before the modal box so none can fire, and unload the form, while it is open.
    stopTimers();
    ui::desktop().msgBox(u"やり直し"_s, u"ダメ"_s, ui::MsgStyle::Info);
    unload();
}

void s45::Label3_MouseDown(int) {
    // Before the start the corridors cannot be seen, and pressing on them is harmless.
    if (!Image1->visible())
        return;
    stopTimers();
    ui::desktop().msgBox(u"ボタンを押しちゃダメ"_s, u"ダメ"_s, ui::MsgStyle::Info);
    unload();
}

void s45::Timer1_Timer() {
    // Example: the height climbs 495, 615, and so on by 120; once it reaches 3735 it restarts at
    // 495 and becomes 615 in the same tick.
    ui::Label* grow = Label3[9];
    if (grow->height() >= kGrowUpTo)
        grow->setHeight(kGrowFrom);
    grow->setHeight(grow->height() + kGrowStep);
}

void s45::Timer2_Timer() {
    // From 4800 down by 150 a tick, 3360 is reached after nine ticks; the corridor then jumps back
    // to 4800 and moves to 4650 in the same tick.
    ui::Label* slide = Label3[27];
    if (slide->left() <= kMoveDownTo)
        slide->setLeft(kMoveFrom);
    slide->setLeft(slide->left() - kMoveStep);
}

void s45::Timer3_Timer() {
    // Each tick flips 30 and 32 together and gives 31 their old state, so 31 is always open while
    // they are closed and the other way round.
    const bool wasOpen = Label3[30]->visible();
    Label3[30]->setVisible(!wasOpen);
    Label3[32]->setVisible(!wasOpen);
    Label3[31]->setVisible(wasOpen);
}

void s45::Timer4_Timer() {
    // Square 3 moves right from 4680 and square 4 left from 6720, 120 a tick; after 19 ticks
    // square 3 is at 6960 and both reset.
    Label1[3]->setLeft(Label1[3]->left() + kSweepStep);
    Label1[4]->setLeft(Label1[4]->left() - kSweepStep);
    // An exact test works because 120 divides 6960 - 4680 = 2280.
    if (Label1[3]->left() == kSweepRightEnd) {
        Label1[3]->setLeft(kSweepRightFrom);
        Label1[4]->setLeft(kSweepLeftFrom);
    }
}

void s45::Timer5_Timer() {
    // From -120 down by 120, the square hits 3360 after 29 ticks and starts again at the top.
    Label1[5]->setTop(Label1[5]->top() + kFallStep);
    if (Label1[5]->top() == kFallEnd)
        Label1[5]->setTop(kFallFrom);
}

void s45::Timer6_Timer() {
    // The first tick turns 60 into 59; beeps come once 10 or fewer seconds are left, and reaching
    // 0 ends the game.
    const int left = int(ui::val(Timer6->tag())) - 1;
    Timer6->setTag(ui::str(left));
    if (left != 0) {
        if (left <= kWarnFrom)
            ruvo::playBeep(1);
        setCaption(u"残り%1秒"_s.arg(ui::str(left)));
        return;
    }
    stopTimers();
    setCaption(u"残り0秒"_s);
    ui::desktop().msgBox(u"時間切れ"_s, u"ダメ"_s, ui::MsgStyle::Info);
    unload();
}

void s45::Label4_Click() {
    // Timer1 at double interval means easy mode is already on, so it is not offered again.
    if (Timer1->interval() == 2 * kNormalInterval)
        return;
    // The clock runs on while the question is open and may end the game, and the window with it.
    QPointer<s45> alive(this);
    const ui::Answer answer = ui::desktop().msgBox(u"EASYモードに切り替えますか"_s, u"よくぞこれを見つけた"_s,
                                                   ui::MsgStyle::QuestionYesNo);
    // Both checks are needed: the object may be destroyed, or may still exist but be unloaded.
    if (answer != ui::Answer::Yes || !alive || !isLoaded())
        return;
    // Timer6 is left out, so the countdown keeps its one-second pace.
    for (ui::Timer* t : {Timer1, Timer2, Timer3, Timer4, Timer5})
        t->setInterval(2 * t->interval());
    setCaption(caption() + u"(EASYモード)"_s);
}

void s45::Image1_Click() {
    // Stopped before StageClear so no timer fires while the stage is ending.
    stopTimers();
    ruvo::StageClear(u"私の挑戦はまだ終わらない・・・"_s);
    unload();
}

} // namespace stages
