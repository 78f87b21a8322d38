/*
 * Operation panel for bonus stage 2. follow binds each of five scroll bars to one piece of omake2
 * and moves that piece's left or top by 120 twips per step. The button checks all five bar values
 * at once. Each move looks the stage up again, so the bars do nothing once the stage is gone.
 */
#include "stages/bonus/omake2a.h"

#include "stages/bonus/omake2.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

namespace {
// The bar's value, in 120-twip steps, as one coordinate of a piece of omake2.
void follow(ui::ScrollBar* bar, int piece, bool across) {
    // The same handler serves change and scroll, so the piece moves while the thumb is dragged as
    // well as on release. Example: a value of 10 on HScroll1 sets piece 4's left to 1200.
    bar->onChange = bar->onScroll = [bar, piece, across] {
        omake2* stage = ui::forms().find<omake2>();
        if (!stage)
            return;
        if (across)
            stage->Label1[piece]->setLeft(bar->value() * 120);
        else
            stage->Label1[piece]->setTop(bar->value() * 120);
    };
}
} // namespace

omake2a::omake2a()
    : Form(u"omake2a"_s, u"操作パネル"_s, {3300, 1785},
           {.border = ui::Border::FixedToolWindow, .showInTaskbar = false}) {
    HScroll1 = addHScroll({120, 120, 2055, 255}, {.min = 0, .max = 19});
    HScroll2 = addHScroll({120, 600, 2055, 255}, {.min = 0, .max = 19});
    HScroll3 = addHScroll({120, 1080, 2055, 255}, {.min = 0, .max = 22});
    VScroll1 = addVScroll({2400, 120, 255, 1215}, {.min = 0, .max = 17});
    VScroll2 = addVScroll({2880, 120, 255, 1215}, {.min = 0, .max = 17});
    Command1 = addButton({120, 1440, 3135, 255}, u"完成"_s);
    setDefaultButton(Command1);

    follow(HScroll1, 4, true);
    follow(HScroll2, 2, true);
    follow(HScroll3, 0, true);
    follow(VScroll1, 3, false);
    follow(VScroll2, 1, false);
    Command1->onClick = [this] { Command1_Click(); };
}

void omake2a::Command1_Click() {
    // Target positions: piece 4 at left 1200, piece 2 at left 2040, piece 0 at left 360, piece 3
    // at top 1080 and piece 1 at top 240. The check reads the bars, not the labels.
    if (HScroll1->value() == 10 && HScroll2->value() == 17 && HScroll3->value() == 3 &&
        VScroll1->value() == 9 && VScroll2->value() == 2) {
        if (omake2* stage = ui::forms().find<omake2>())
            stage->Image1->setVisible(true);
        // Disabling the button after success means the reveal happens once.
        Command1->setEnabled(false);
    }
}

} // namespace stages
