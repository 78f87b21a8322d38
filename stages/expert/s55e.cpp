/*
 * Runs the last window of expert stage 5. A "5" button lies over a picture button of the same
 * size. Each click lowers the number, and at "0" the "5" button hides, uncovering the clear
 * button. Clearing the stage unloads this window, which closes s55, s55a and s55b and shows the
 * main window.
 */
#include "stages/expert/s55e.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "stages/expert/s55.h"
#include "stages/expert/s55a.h"
#include "stages/expert/s55b.h"
#include "ui/base/Text.h"

using namespace Qt::StringLiterals;

namespace stages {

s55e::s55e() : StageForm(u"s55e"_s, u"LAST"_s, {2760, 1125}) {
    // "5" is declared first to lie on top; the clear button comes first in the tab order.
    Command2 = addButton({240, 120, 2295, 855}, u"5"_s);
    Command1 = addPictureButton({240, 120, 2295, 855}, pictures::clearIcon());
    // Although the clear button is covered, being first in the tab order gives it the focus.
    setTabOrder({Command1, Command2});

    Command2->onClick = [this] { Command2_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void s55e::Command2_Click() {
    Command2->setCaption(ui::str(ui::val(Command2->caption()) - 1));
    // This is a text comparison. Five clicks trace 5, 4, 3, 2, 1, 0, and only then does the button
    // vanish.
    if (Command2->caption() == u"0"_s)
        Command2->setVisible(false);
}

void s55e::Command1_Click() {
    ruvo::StageClear(u"そして、今 最後の試練が・・・"_s);
    unload();
}

void s55e::Form_Unload() {
    ui::forms().unloadIfLoaded<s55>();
    ui::forms().unloadIfLoaded<s55a>();
    ui::forms().unloadIfLoaded<s55b>();
    showMain();
}

} // namespace stages
