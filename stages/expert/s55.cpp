/*
 * In the first window of expert stage 5, each of six caption-less strips marks its own Tag when
 * the mouse moves over it. Any move over the bare form or over the button clears all marks. Once
 * all six strips are marked, the button's caption changes to the open caption. A click then hides
 * the stage and shows s55a instead of closing it.
 */
#include "stages/expert/s55.h"

#include "stages/expert/s55a.h"

using namespace Qt::StringLiterals;

namespace stages {

s55::s55() : StageForm(u"s55"_s, u"最上級5"_s, {4680, 2955}) {
    // The strips are declared before the frame so that they lie above it.
    const std::array<ui::Rect, 6> strips = {{{3000, 390, 135, 615},
                                             {1560, 390, 135, 735},
                                             {3240, 1320, 1070, 135},
                                             {3000, 1800, 135, 710},
                                             {1560, 1800, 135, 710},
                                             {390, 1440, 1215, 135}}};
    const std::array<QString, 6> arrows = {u"→"_s, u"→"_s, u"↓"_s, u"←"_s, u"←"_s, u"↑"_s};
    for (int i = 0; i < 6; ++i) {
        Label2[i] = addLabel(strips[i]);
        Label2[i]->setIndex(i);
        Label2[i]->setToolTip(arrows[i]);
        // The arrow in each tool tip gives that strip's direction of travel around the ring.
        Label2[i]->onMouseMove = [this, i](const ui::MouseArgs&) { Label2_MouseMove(i); };
    }
    Label1 = addLabel({360, 360, 3975, 2175});
    Label1->setBorder(true);
    Command1 = addButton({960, 960, 2775, 1095}, u"閉じる(&C)"_s);

    onMouseMove = Command1->onMouseMove = [this](const ui::MouseArgs&) { Form_MouseMove(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void s55::Form_MouseMove() {
    for (ui::Label* strip : Label2)
        strip->setTag({});
}

void s55::Label2_MouseMove(int index) {
    // Marking twice has no further effect. The loop below returns while any strip is still
    // unmarked.
    if (Label2[index]->tag().isEmpty())
        Label2[index]->setTag(u"ok"_s);
    for (const ui::Label* strip : Label2)
        if (strip->tag().isEmpty())
            return;
    // Form_MouseMove clears only the Tags, so once the caption changes the button stays as the
    // open button.
    Command1->setCaption(u"開く(&O)"_s);
}

void s55::Command1_Click() {
    if (Command1->caption() == u"閉じる(&C)"_s) {
        unload();
        return;
    }
    // Hiding rather than unloading keeps this form loaded; s55a unloads it when s55a itself
    // closes.
    hide();
    ui::forms().get<s55a>().show();
}

} // namespace stages
