#include "stages/intermediate/s23.h"

#include "stages/intermediate/s23a.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

s23::s23() : StageForm(u"s23"_s, u"中級1"_s, {3540, 720}) {
    HScroll1 = addHScroll({240, 240, 3015, 255},
                          {.min = -2550, .max = -1550, .value = -2550, .smallChange = 1, .largeChange = 1});

    HScroll1->onScroll = [this] { HScroll1_Scroll(); };
    HScroll1->onChange = [this] { HScroll1_Change(); };
}

void s23::Form_Load() {
    ui::forms().get<s23a>().show();
}

// Naming the hidden window loads it again at its designed place if the player has closed it.
void s23::HScroll1_Scroll() {
    ui::forms().get<s23a>().setLeft(HScroll1->value());
}

void s23::HScroll1_Change() {
    s23a& hidden = ui::forms().get<s23a>();
    hidden.show();
    hidden.setLeft(HScroll1->value());
}

void s23::Form_Unload() {
    if (s23a* hidden = ui::forms().find<s23a>())
        hidden->unload();
    showMain();
}

} // namespace stages
