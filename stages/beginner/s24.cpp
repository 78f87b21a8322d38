/*
 * Builds beginner stage 4: a running timer grows the window's height until it passes 3540,
 * uncovering the icon placed at 2880, and the scroll bar's position sets the timer's pace.
 */
#include "stages/beginner/s24.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"

using namespace Qt::StringLiterals;

namespace stages {

namespace {
constexpr int kFastInterval = 200;
constexpr int kSlowInterval = 2000;
constexpr int kFullHeight = 3540;
} // namespace

s24::s24() : StageForm(u"s24"_s, u"初級4"_s, {1230, 2490}) {
    Option3 = addOption({840, 2160, 255, 255}, u"Option3"_s);
    Option2 = addOption({480, 2160, 255, 255}, u"Option2"_s);
    Option1 = addOption({120, 2160, 255, 255}, u"Option1"_s, true);
    Timer1 = addTimer(1000, true);
    VScroll1 = addVScroll({360, 120, 495, 1935},
                          {.min = 1, .max = 1000, .value = 1, .smallChange = 1, .largeChange = 1});
    Image1 = addImage({480, 2880, 240, 240}, pictures::clearIcon());

    VScroll1->onChange = VScroll1->onScroll = [this] { VScroll1_Change(); };
    Timer1->onTimer = [this] { Timer1_Timer(); };
    Image1->onClick = [this] { Image1_Click(); };
}

void s24::VScroll1_Change() {
    const int v = VScroll1->value();
    // Values 301 to 699 give 200 ms ticks and any other value 2000 ms; for example 500 is fast and
    // 700 slow.
    Timer1->setInterval(v > 300 && v < 700 ? kFastInterval : kSlowInterval);
}

void s24::Timer1_Timer() {
    // The interval doubles as the mode flag: 5 twips per fast tick, 2 per slow one.
    setHeight(height() + (Timer1->interval() == kFastInterval ? 5 : 2));
    // Once past 3540 the timer stops, and the window with it.
    if (height() > kFullHeight)
        Timer1->setEnabled(false);
}

void s24::Image1_Click() {
    ruvo::StageClear(u"くじけるな！！"_s);
    unload();
}

} // namespace stages
