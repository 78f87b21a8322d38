/*
 * Builds advanced stage 2: six scroll bars that each echo their value into a label, two buttons
 * that count up their captions, a list, three options and a judge button. The judge reads every
 * number, the chosen option and the list pick; on success it reveals the clear icon and disables
 * itself, otherwise it shows a refusal. Clicking the icon clears the stage, and StageForm's unload
 * brings back the main window.
 */
#include "stages/advanced/s42.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/base/Text.h"
#include "ui/desktop/Desktop.h"
#include "ui/look/Style.h"

#include <QCursor>

#include <cmath>

using namespace Qt::StringLiterals;

namespace stages {

namespace {

// Each bar writes its value into the label beside it.
void showValue(ui::ScrollBar* bar, ui::Label* label) {
    // Bound to both change and scroll, so the label is updated on either event.
    bar->onChange = bar->onScroll = [bar, label] { label->setCaption(QString::number(bar->value())); };
}

// Counts a number of a button's caption up by step.
void countUp(ui::Button* button, int step) {
    // The caption is parsed, the step added and the sum written back: Command2 goes 168, 171, 174,
    // so it is even only every other click.
    button->onClick = [button, step] { button->setCaption(ui::str(ui::val(button->caption()) + step)); };
}

// The judge's test of a number: modulo 2 it is not 1.
bool even(long long number) {
    // Example: 9999 % 2 is 1, so each vertical bar fails at its starting value.
    return number % 2 != 1;
}

long long captionNumber(const ui::Button* button) {
    // Rounded to a whole number so the modulo test works on an integer.
    return std::llround(ui::val(button->caption()));
}

} // namespace

s42::s42() : StageForm(u"s42"_s, u"上級2"_s, {4545, 3135}) {
    HScroll1 = addHScroll({120, 120, 3855, 255}, {.min = 1000, .max = 9999, .value = 1000});
    HScroll2 = addHScroll({120, 480, 3855, 255}, {.min = 100, .max = 999, .value = 100});
    HScroll3 = addHScroll({120, 840, 3855, 255}, {.min = 10, .max = 99, .value = 10});
    Label1 = addLabel({4080, 120, 375, 255}, u"1000"_s);
    Label2 = addLabel({4080, 480, 255, 255}, u"100"_s);
    Label3 = addLabel({4080, 840, 255, 255}, u"10"_s);
    // Locked, so the player cannot edit the hint.
    Text1 = addText({2160, 1080, 1935, 270}, u"偶数のみでたのむわ"_s, {.locked = true, .border = false});
    Text1->setBackColor(ui::vbColor(0x8000000B)); // inactive border
    Text1->setForeColor(ui::vbColor(0x8000000A)); // active border
    Text1->setMouseIcon(QCursor(Qt::UpArrowCursor));
    VScroll1 = addVScroll({2640, 1320, 255, 1695}, {.min = 1000, .max = 9999, .value = 9999});
    VScroll2 = addVScroll({3120, 1320, 255, 1695}, {.min = 100, .max = 999, .value = 999});
    VScroll3 = addVScroll({3600, 1320, 255, 1695}, {.min = 10, .max = 99, .value = 99});
    Label4 = addLabel({4080, 1320, 375, 255}, u"9999"_s);
    Label5 = addLabel({4080, 1800, 255, 255}, u"999"_s);
    Label6 = addLabel({4080, 2280, 255, 255}, u"99"_s);
    Command1 = addButton({240, 1440, 855, 495}, u"1"_s);
    Command2 = addButton({1440, 1440, 855, 495}, u"168"_s);
    // Entries at index 1 and 2 are even, those at 0 and 3 odd.
    Combo1 = addCombo({240, 2160, 1095, 300}, {u"235"_s, u"4956"_s, u"51548"_s, u"4125"_s});
    // Option1 starts chosen, but the judge wants Option2.
    Option1 = addOption({1560, 2160, 495, 255}, u"1"_s, true);
    Option2 = addOption({1560, 2400, 495, 255}, u"2"_s);
    Option3 = addOption({1560, 2640, 495, 255}, u"3"_s);
    Command3 = addButton({120, 2760, 855, 255}, u"判定"_s);
    // Hidden until the judge passes.
    Image1 = addImage({1200, 2880, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);
    // Four digits in 375 twips and three in 255: the game's gothic sets its digits too wide.
    for (ui::Label* number : {Label1, Label2, Label3, Label4, Label5, Label6})
        number->setFont(ui::numberFont());

    showValue(HScroll1, Label1);
    showValue(HScroll2, Label2);
    showValue(HScroll3, Label3);
    showValue(VScroll1, Label4);
    showValue(VScroll2, Label5);
    showValue(VScroll3, Label6);
    countUp(Command1, 1);
    countUp(Command2, 3);
    Command3->onClick = [this] { Command3_Click(); };
    Image1->onClick = [this] { Image1_Click(); };
}

void s42::Command3_Click() {
    // The horizontal bars start at 1000, 100 and 10, already even; the vertical ones start at
    // 9999, 999 and 99, so each must be moved, and Command1 starts at 1 and needs one click.
    const bool allEven = even(HScroll1->value()) && even(HScroll2->value()) && even(HScroll3->value()) &&
                         even(VScroll1->value()) && even(VScroll2->value()) && even(VScroll3->value()) &&
                         even(captionNumber(Command1)) && even(captionNumber(Command2));
    // A pick of -1, no entry chosen, is rejected by the test below.
    const int pick = Combo1->listIndex();
    // Of the four entries only indices 1 and 2 pass, the two even numbers 4956 and 51548.
    if (allEven && Option2->value() && pick != -1 && pick != 0 && pick != 3) {
        ui::desktop().msgBox(u"オールライト"_s, u"合格"_s, ui::MsgStyle::Info);
        Image1->setVisible(true);
        // Disabled so the pass cannot be announced twice.
        Command3->setEnabled(false);
    } else {
        ui::desktop().msgBox(u"ダメだよん"_s, u"ガンバレ"_s, ui::MsgStyle::Info);
    }
}

void s42::Image1_Click() {
    ruvo::StageClear(u"疲れた？"_s);
    // s42 has no Form_Unload of its own, so StageForm's shows the main window.
    unload();
}

} // namespace stages
