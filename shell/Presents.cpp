#include "shell/Presents.h"

#include "assets/Pictures.h"
#include "shell/MainForm.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace shell {

PRESENTS::PRESENTS()
    : Form(u"PRESENTS"_s, u"PRESENTS"_s, {4950, 3480}, {.border = ui::Border::None, .showInTaskbar = false}) {
    setPicture(pictures::splash());
    setMouseIcon(pictures::clickCursor);
    Timer1 = addTimer(3000, true);
    Timer1->onTimer = [this] { unload(); };
    onMouseDown = [this](const ui::MouseArgs&) { unload(); };
}

void PRESENTS::Form_Unload() {
    // Off the screen before the main window loads: a box its Load shows (the welcome on a first
    // start) must not stand in front of the splash.
    hide();
    ui::forms().get<MainForm>().show();
}

} // namespace shell
