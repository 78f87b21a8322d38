/*
 * Runs the hub of the final stage. スタート hides the hub rather than unloading it, so it stays
 * loaded. It then shows the countdown and area R; the countdown's unload later finds this hidden
 * hub and closes it.
 */
#include "stages/final/s61.h"

#include "stages/final/FinalStages.h"
#include "stages/final/s61a.h"
#include "stages/final/s61time.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

s61::s61() : StageForm(u"s61"_s, u"ファイナル"_s, {4185, 1320}, finalSettings()) {
    Label1 = addLabel({120, 120, 1695, 255}, u"最後の挑戦のルール"_s);
    Label2 = addLabel({240, 480, 3735, 255}, u"３分以内に４つのエリアのルヴォを解き明かすこと"_s);
    Command1 = addButton({1320, 840, 1575, 255}, u"スタート"_s);
    setDefaultButton(Command1);

    Command1->onClick = [this] { Command1_Click(); };
}

void s61::Command1_Click() {
    hide();
    ui::forms().get<s61time>().show();
    ui::forms().get<s61a>().show();
}

} // namespace stages
