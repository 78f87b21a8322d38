/*
 * Builds intermediate stage 3 from four labels framing the clear icon. A mouse-move report on any
 * of them fails the stage. A press on the bare form only shows a message, and a click on the icon
 * clears the stage.
 */
#include "stages/intermediate/s33.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace stages {

s33::s33() : StageForm(u"s33"_s, u"中級3"_s, {2925, 2085}) {
    // Declared in this order, the bars lie above the icon where they overlap its edge.
    const std::array<ui::Rect, 4> bars = {{
        {1200, 720, 495, 135},
        {1200, 840, 135, 255},
        {1200, 1080, 495, 135},
        {1560, 840, 135, 255},
    }};
    // The loop runs from the last rect to the first, so bar 3 is added first, and each label takes
    // its array slot as its index.
    for (int i = 3; i >= 0; --i) {
        Label1[i] = addLabel(bars[i]);
        Label1[i]->setIndex(i);
        Label1[i]->setBackColor(ui::vbColor(0x80000008));
        Label1[i]->onMouseMove = [this](const ui::MouseArgs&) { Label1_MouseMove(); };
    }
    Image1 = addImage({1320, 840, 240, 240}, pictures::clearIcon());

    onMouseDown = [this](const ui::MouseArgs&) { Form_MouseDown(); };
    Image1->onClick = [this] { Image1_Click(); };
}

void s33::Label1_MouseMove() {
    ui::desktop().msgBox(u"黒い所にふれたから、初めから"_s, u"ダメ"_s, ui::MsgStyle::Info);
    unload();
}

void s33::Form_MouseDown() {
    ui::desktop().msgBox(u"このメッセージを見つけたのはすごいが、ヒントは特にないぞ"_s, u"隠しメッセージ"_s,
                         ui::MsgStyle::Info);
}

void s33::Image1_Click() {
    ruvo::StageClear(u"この辺りまでくるとツライか？"_s);
    unload();
}

} // namespace stages
