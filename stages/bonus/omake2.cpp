/*
 * Bonus stage 2 places six dark labels mostly outside the client area. Two caption-less labels
 * mask the slivers that stick in at the left and top edges. The bottom-left label opens the
 * operation panel omake2a, whose bars move the pieces and reveal the clear icon, which starts
 * hidden at the rect of piece 5. Closing the stage closes the panel too.
 */
#include "stages/bonus/omake2.h"

#include "assets/Pictures.h"
#include "stages/bonus/omake2a.h"
#include "ui/desktop/Desktop.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

omake2::omake2()
    : StageForm(u"omake2"_s, u"おまけ2"_s, {2565, 2280}, {.icon = QIcon(pictures::crownWindowIcon())}) {
    Image1 = addImage({1080, 1800, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);
    Label3[0] = addLabel({-120, 120, 135, 1575});
    Label3[1] = addLabel({480, -120, 1935, 135});
    Label2 = addLabel({0, 2040, 495, 255});
    Label2->setMouseIcon(pictures::clickCursor());
    Label2->setToolTip(u"ここをクリックすると操作パネルが表示されます"_s);

    // Rects are left, top, width, height. The negative offsets keep pieces 0 to 4 mostly past the
    // left or top edge until the panel moves them.
    const ui::Rect pieces[] = {
        {-240, 240, 255, 855},  {600, -240, 1695, 255}, {-240, 480, 255, 855},
        {1440, -240, 615, 255}, {-240, 1080, 255, 495}, {1080, 1800, 225, 225},
    };
    for (int i = 0; i < 6; ++i) {
        Label1[i] = addLabel(pieces[i], u"Label1"_s);
        Label1[i]->setIndex(i);
        Label1[i]->setBackColor(QColor(0x40, 0x40, 0x40));
    }
    Label1[5]->setToolTip(u"わからねーか？　わかんねーだろうなー"_s);

    Label2->onClick = [this] { Label2_Click(); };
    Image1->onClick = [this] { Image1_Click(); };
}

void omake2::Label2_Click() {
    ui::forms().get<omake2a>().show();
}

void omake2::Image1_Click() {
    ui::desktop().msgBox(u"いい問題だ　(by VELDOR)"_s, u"問題クリア！！"_s, ui::MsgStyle::Info);
    unload();
}

void omake2::Form_Unload() {
    // find is used rather than get, so the panel is not created just to be closed.
    if (omake2a* panel = ui::forms().find<omake2a>())
        panel->unload();
    showMain();
}

} // namespace stages
