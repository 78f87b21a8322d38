/*
 * Runs area V. Three timers at 80, 60 and 55 ms each cycle their own Tag through 0 to 9 and show
 * it on their reel. スタート sets all three running. Each ストップ stops the reel named by Command2's Tag,
 * from left to right. After the third stop, three equal digits hide this area and show area O;
 * otherwise スタート may be pressed again.
 */
#include "stages/final/s61c.h"

#include "stages/final/FinalStages.h"
#include "stages/final/s61b.h"
#include "stages/final/s61d.h"
#include "ui/base/Text.h"
#include "ui/form/Forms.h"
#include "ui/look/Style.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace stages {

s61c::s61c() : Form(u"s61c"_s, u"3つ揃えろ（エリアＶ）"_s, {2865, 1200}, finalSettings()) {
    for (int i = 0; i < 3; ++i) {
        Label1[i] = addLabel({720 + 480 * i, 120, 315, 525}, QString::number(i + 1));
        Label1[i]->setIndex(i);
        Label1[i]->setFont(ui::gameFont(26.25, true));
        Label1[i]->setAlignment(ui::Align::Center);
        Label1[i]->setAutoSize(true);
    }
    Command1 = addButton({120, 720, 975, 375}, u"スタート"_s);
    Command2 = addButton({1200, 720, 975, 375}, u"ストップ"_s);
    Command2->setEnabled(false);
    Command2->setTag(u"0"_s);
    Timer1 = addTimer(80, false);
    // The Tags start at the digits the reels show, 1, 2 and 3, so the first tick continues from
    // the shown digit.
    Timer1->setTag(u"1"_s);
    Timer2 = addTimer(60, false);
    Timer2->setTag(u"2"_s);
    Timer3 = addTimer(55, false);
    Timer3->setTag(u"3"_s);

    Timer1->onTimer = [this] { reel_Timer(Timer1, Label1[0]); };
    Timer2->onTimer = [this] { reel_Timer(Timer2, Label1[1]); };
    Timer3->onTimer = [this] { reel_Timer(Timer3, Label1[2]); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void s61c::Form_Unload() {
    if (s61b* u = ui::forms().find<s61b>())
        u->unload();
}

void s61c::reel_Timer(ui::Timer* timer, ui::Label* reel) {
    const int digit = static_cast<int>(ui::val(timer->tag()));
    // A Tag of "9" wraps to "0"; any other value steps up by one.
    timer->setTag(digit == 9 ? u"0"_s : ui::str(digit + 1));
    reel->setCaption(timer->tag());
}

void s61c::Command1_Click() {
    Timer1->setEnabled(true);
    Timer2->setEnabled(true);
    Timer3->setEnabled(true);
    Command1->setEnabled(false);
    Command2->setEnabled(true);
}

void s61c::Command2_Click() {
    // The Tag is read before it is advanced below, so it names the reel this press stops.
    const QString next = Command2->tag();
    if (next == u"0"_s) {
        Timer1->setEnabled(false);
    } else if (next == u"1"_s) {
        Timer2->setEnabled(false);
    } else if (next == u"2"_s) {
        Timer3->setEnabled(false);
        Command1->setEnabled(true);
        Command2->setEnabled(false);
        // The captions always equal the Tags, so this compares the stopped digits. Reels keep
        // their digits into the next round, since nothing resets them.
        if (Label1[1]->caption() == Label1[0]->caption() && Label1[2]->caption() == Label1[0]->caption()) {
            hide();
            ui::forms().get<s61d>().show();
        }
    }
    const int after = static_cast<int>(ui::val(next)) + 1;
    // The Tag cycles 0 → 1 → 2 → 0, so every round stops the left reel first.
    Command2->setTag(after == 3 ? u"0"_s : ui::str(after));
}

} // namespace stages
