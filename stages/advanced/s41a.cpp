#include "stages/advanced/s41a.h"

#include "stages/advanced/s41.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

// Builds the hidden tool window of advanced stage 1. Its button makes the icon on s41 visible, and
// any mouse movement over the form's own surface hides the window again.
s41a::s41a()
    : Form(u"s41a"_s, u"隠しウインドウ"_s, {2745, 1485},
           {.border = ui::Border::FixedToolWindow, .showInTaskbar = false, .position = QPoint(885, -2250)}) {
    Command1 = addButton({600, 840, 1575, 495}, u"クリック！"_s);
    Label1 = addLabel({240, 240, 2295, 375}, u"下のボタンを押すとアイコンが出現します"_s);
    setDefaultButton(Command1);

    Command1->onClick = [this] { Command1_Click(); };
    onMouseMove = [this](const ui::MouseArgs&) { hide(); };
}

void s41a::Command1_Click() {
    // find, so the button does nothing when s41 is not loaded.
    if (s41* stage = ui::forms().find<s41>())
        stage->Image2->setVisible(true);
}

} // namespace stages
