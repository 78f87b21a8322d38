/*
 * Builds intermediate stage 5 from a scroll bar of 0 to 10000, a label that echoes its value, a
 * hidden icon and a hint button whose caption a timer keeps switching. The icon is visible only
 * while the value is exactly 7465, and a click on it clears the stage.
 */
#include "stages/intermediate/s35.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace stages {

s35::s35() : StageForm(u"s35"_s, u"中級5"_s, {4680, 960}) {
    Timer1 = addTimer(10000, true);
    Command1 = addButton({1200, 600, 2535, 255}, u"ヒソト"_s);
    HScroll1 = addHScroll({120, 240, 4455, 255},
                          {.min = 0, .max = 10000, .value = 0, .smallChange = 1, .largeChange = 1});
    Image1 = addImage({4320, 600, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);
    Label1 = addLabel({240, 600, 735, 255}, u"0"_s);
    Label1->setAlignment(ui::Align::Center);

    // A single chained assignment gives the drag event and the change event the same handler, so
    // the label and the icon follow the thumb while it moves.
    HScroll1->onChange = HScroll1->onScroll = [this] { HScroll1_Change(); };
    Timer1->onTimer = [this] { Timer1_Timer(); };
    Command1->onClick = [this] { Command1_Click(); };
    Image1->onClick = [this] { Image1_Click(); };
}

void s35::HScroll1_Change() {
    Label1->setCaption(QString::number(HScroll1->value()));
    Image1->setVisible(HScroll1->value() == 7465);
}

void s35::Timer1_Timer() {
    // The caption itself is the timer's state: ヒソト for 10 s, then ヒント for 500 ms, then back again.
    // A click reads the same caption to choose which box to show.
    if (Command1->caption() == u"ヒソト"_s) {
        Command1->setCaption(u"ヒント"_s);
        Timer1->setInterval(500);
    } else {
        Command1->setCaption(u"ヒソト"_s);
        Timer1->setInterval(10000);
    }
}

void s35::Command1_Click() {
    if (Command1->caption() == u"ヒソト"_s)
        ui::desktop().msgBox(u"ヒントというよりヒソトだったりして"_s, u"ヒソト"_s, ui::MsgStyle::Info);
    else
        ui::desktop().msgBox(u"74?5"_s, u"よくぞ気づいた"_s, ui::MsgStyle::Info);
}

void s35::Image1_Click() {
    ruvo::StageClear(u"上級もつらいがガンバッテ☆"_s);
    unload();
}

} // namespace stages
