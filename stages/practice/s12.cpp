/*
 * Builds practice stage 2 from a scroll bar that starts at its maximum of 1000 and the clear icon,
 * whose left edge is set from the bar's value.
 */
#include "stages/practice/s12.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace stages {

s12::s12() : StageForm(u"s12"_s, u"練習2"_s, {3435, 1050}) {
    HScroll1 = addHScroll({120, 240, 3255, 255},
                          {.min = 0, .max = 1000, .value = 1000, .smallChange = 1, .largeChange = 1});
    Command1 = addButton({360, 720, 855, 255}, u"ヒント"_s);
    Image1 = addImage({3600, 720, 240, 240}, pictures::clearIcon());

    // Scroll too, so that the icon follows the thumb while it is dragged.
    HScroll1->onChange = [this] { HScroll1_Change(); };
    HScroll1->onScroll = [this] { HScroll1_Change(); };
    Image1->onClick = [this] { Image1_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void s12::HScroll1_Change() {
    // Left = value + 3120. At 1000 the icon sits at 4120, beyond the 3435 given as the form's
    // width. At 0 it spans 3120 to 3360 and can be reached.
    Image1->setLeft(HScroll1->value() + 3120);
}

void s12::Image1_Click() {
    ruvo::StageClear(u"おみごと！！"_s);
    unload();
}

void s12::Command1_Click() {
    ui::desktop().msgBox(u"ドラック、ドラック、ドラック"_s, u"ヒント"_s, ui::MsgStyle::Info);
}

} // namespace stages
