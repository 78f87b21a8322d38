#include "stages/intermediate/s23a.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "stages/intermediate/s23.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

s23a::s23a()
    : Form(
          u"s23a"_s, u"隠しウインドウ"_s, {1470, 480},
          {.border = ui::Border::SizableToolWindow, .showInTaskbar = false, .position = QPoint(-2385, 300)}) {
    Image1 = addImage({120, 120, 240, 240}, pictures::clearIcon());
    Image1->onClick = [this] { Image1_Click(); };
}

void s23a::Image1_Click() {
    ruvo::StageClear(u"がんばれよ！！"_s);
    // The stage takes this window with it; unloading it again afterwards is harmless.
    if (s23* stage = ui::forms().find<s23>())
        stage->unload();
    unload();
}

} // namespace stages
