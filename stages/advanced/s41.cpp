/*
 * Builds advanced stage 1 and ties its vertical scroll bar to the top edge of the companion window
 * s41a, which starts above the screen. Clicking the snowman shows s41a and resets the bar to 0;
 * the icon that s41a's button reveals clears the stage. Unloading the stage also unloads s41a.
 */
#include "stages/advanced/s41.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "stages/advanced/s41a.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

s41::s41() : StageForm(u"s41"_s, u"上級1"_s, {4680, 2955}) {
    VScroll1 = addVScroll({4080, 240, 255, 2295}, {.min = 0, .max = 3000, .value = 0});
    HScroll1 = addHScroll({240, 2640, 4335, 255}, {.min = 0, .max = 3000});
    Image2 = addImage({480, 2160, 240, 240}, pictures::clearIcon());
    Image2->setVisible(false);
    Image1 = addImage({1200, 240, 2250, 2250}, pictures::snowman());
    Image1->setToolTip(u"ＶＥＬＤＯＲです"_s);

    VScroll1->onChange = VScroll1->onScroll = [this] { VScroll1_Change(); };
    Image1->onClick = [this] { Image1_Click(); };
    Image2->onClick = [this] { Image2_Click(); };
}

// The bar's value maps straight to a top edge: 0 gives -2535 and 3000 gives 465.
void s41::VScroll1_Change() {
    // Value 0 keeps the hidden window wholly above the screen; 3000 brings it 465 twips down.
    ui::forms().get<s41a>().setTop(VScroll1->value() - 2535);
}

void s41::Image1_Click() {
    ui::forms().get<s41a>().show();
    VScroll1->setValue(0);
}

void s41::Image2_Click() {
    ruvo::StageClear(u"特に言うことはないが、とにかくがんばれ!!"_s);
    unload();
}

void s41::Form_Unload() {
    // find rather than get, so closing never loads s41a just to unload it again.
    if (s41a* hidden = ui::forms().find<s41a>())
        hidden->unload();
    // This override replaces StageForm's, so the main window has to be shown here.
    showMain();
}

} // namespace stages
