/*
 * Runs the digit-entry window of expert stage 5. Its caption grows by the hidden Tag of each digit
 * button clicked, not by the digit shown on that button. Right-clicking a digit stores its index
 * in the form's Tag and pops up a menu whose item opens s55c, which reads that Tag to find the
 * button to edit. The caption "0987654321" hides this window and shows s55e.
 */
#include "stages/expert/s55b.h"

#include "stages/expert/s55.h"
#include "stages/expert/s55a.h"
#include "stages/expert/s55c.h"
#include "stages/expert/s55e.h"

using namespace Qt::StringLiterals;

namespace stages {

s55b::s55b() : StageForm(u"s55b"_s, QString(), {2880, 810}) {
    // Along the row 1 … 9, 0: the order of declaration is the tab order.
    for (int n = 1; n <= 10; ++n) {
        // Here n runs from 1 to 10, so digit 0 comes last: n = 10 gives digit 0 at x = 2400, so
        // that Command1[d] always shows d.
        const int digit = n % 10;
        Command1[digit] = addButton({240 * n, 120, 255, 255}, QString::number(digit));
        Command1[digit]->setIndex(digit);
        // Until s55c changes it, every button appends "0", whatever digit it shows.
        Command1[digit]->setTag(u"0"_s);
        Command1[digit]->onClick = [this, digit] { Command1_Click(digit); };
        Command1[digit]->onMouseDown = [this, digit](const ui::MouseArgs& a) {
            Command1_MouseDown(digit, a);
        };
    }
    Label1[0] = addLabel({0, 120, 255, 255});
    Label1[1] = addLabel({2640, 120, 255, 255});
    for (int i = 0; i < 2; ++i) {
        Label1[i]->setIndex(i);
        Label1[i]->setToolTip(u"←"_s);
    }
    Command2 = addButton({240, 480, 2415, 255}, u"消去"_s);
    setDefaultButton(Command2);
    mnupro = addMenu(u"pro"_s, false);
    mnupropatey = mnupro->addItem(u"プロパティ"_s);

    Command2->onClick = [this] { setCaption(QString()); };
    mnupropatey->onClick = [] { ui::forms().get<s55c>().showModal(); };
}

void s55b::Command1_MouseDown(int index, const ui::MouseArgs& a) {
    // Only button 2 (right) goes on, so a left press ends in the click instead.
    if (a.button != 2)
        return;
    Command1[index]->setFocus();
    // s55c::target parses this Tag to find the button to edit.
    setTag(QString::number(index));
    popupMenu(mnupro);
}

void s55b::Command1_Click(int index) {
    // For example, if button "3" has Tag "7", clicking it appends "7". The caption only grows, so
    // a wrong entry must be cleared with Command2.
    setCaption(caption() + Command1[index]->tag());
    if (caption() == u"0987654321"_s) {
        hide();
        ui::forms().get<s55e>().show();
    }
}

void s55b::Form_Unload() {
    ui::forms().unloadIfLoaded<s55>();
    ui::forms().unloadIfLoaded<s55a>();
    showMain();
}

} // namespace stages
