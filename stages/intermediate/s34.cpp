/*
 * Builds intermediate stage 4 from six labels, whose color the constructor leaves unset, and a
 * hidden icon. Moving over a label beeps until that label has been clicked. The click paints it
 * 0x000000, which found() reads as found, and the icon appears once all six are found. A repeated
 * click on a found label returns before anything is counted.
 */
#include "stages/intermediate/s34.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace stages {

s34::s34() : StageForm(u"s34"_s, u"中級4"_s, {6825, 4725}) {
    const std::array<ui::Rect, 6> spots = {{
        {360, 480, 255, 255},
        {5400, 3000, 255, 255},
        {2280, 3480, 255, 255},
        {5400, 720, 255, 255},
        {120, 4440, 135, 135},
        {6120, 4200, 255, 255},
    }};
    for (int i = 5; i >= 0; --i) {
        Label1[i] = addLabel(spots[i]);
        Label1[i]->setIndex(i);
        Label1[i]->onMouseMove = [this, i](const ui::MouseArgs&) { Label1_MouseMove(i); };
        Label1[i]->onClick = [this, i] { Label1_Click(i); };
    }
    Image1 = addImage({3240, 2040, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);

    Image1->onClick = [this] { Image1_Click(); };
}

bool s34::found(const ui::Label* spot) {
    return spot->backColor() == ui::vbColor(0x000000);
}

void s34::Label1_MouseMove(int index) {
    if (!found(Label1[index]))
        ui::desktop().beep();
}

void s34::Label1_Click(int index) {
    if (found(Label1[index]))
        return;
    Label1[index]->setBackColor(ui::vbColor(0x000000));
    // All six are counted again after each new click instead of keeping a tally, so the order of
    // the clicks does not matter.
    const auto black = std::count_if(Label1.begin(), Label1.end(), found);
    if (black == 6)
        Image1->setVisible(true);
}

void s34::Image1_Click() {
    ruvo::StageClear(u"かゆい所を探すような問題です"_s);
    unload();
}

} // namespace stages
