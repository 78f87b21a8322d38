/*
 * Runs area U. スタート shuffles the buttons' Tags with 20 random swaps. Timer1 then flashes the digit
 * k, every 500 ms, on the button whose Tag is k. Once the flashing ends, the buttons are enabled
 * and each click appends that button's Tag to Label1. Ten correct digits hide this area and show
 * area V; a wrong ten replays the same arrangement.
 */
#include "stages/final/s61b.h"

#include "core/ruvo.h"
#include "stages/final/FinalStages.h"
#include "stages/final/s61a.h"
#include "stages/final/s61c.h"
#include "ui/base/Text.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

s61b::s61b() : Form(u"s61b"_s, u"０から順番にクリック（エリアＵ）"_s, {3585, 1875}, finalSettings()) {
    Label1 = addLabel({120, 0, 60, 180});
    Label1->setAutoSize(true);
    for (int i = 0; i < 10; ++i) {
        Command1[i] = addButton({600 + 480 * (i % 5), i < 5 ? 360 : 840, 495, 495}, QString());
        Command1[i]->setIndex(i);
        Command1[i]->setEnabled(false);
        Command1[i]->setTag(QString::number(i));
        Command1[i]->onClick = [this, i] { Command1_Click(i); };
    }
    Command2 = addButton({1080, 1560, 1335, 255}, u"スタート"_s);
    Timer1 = addTimer(500, false);

    Command2->onClick = [this] { Command2_Click(); };
    Timer1->onTimer = [this] { Timer1_Timer(); };
}

void s61b::Form_Unload() {
    if (s61a* r = ui::forms().find<s61a>())
        r->unload();
}

// The first start shuffles the digits; a retry flashes the same arrangement again.
void s61b::Command2_Click() {
    // After the first press the caption reads 再トライ, so later presses, including the retry from
    // Command1_Click, do not shuffle.
    const int swaps = Command2->caption() == u"スタート"_s ? 20 : 0;
    for (int n = 0; n < swaps; ++n) {
        const int a = ruvo::RandomNum(10) - 1;
        const int b = ruvo::RandomNum(10) - 1;
        // When a equals b, the swap changes nothing, so fewer than 20 distinct swaps may happen.
        const QString t = Command1[a]->tag();
        Command1[a]->setTag(Command1[b]->tag());
        Command1[b]->setTag(t);
    }
    for (ui::Button* b : Command1)
        b->setEnabled(false);
    // This restarts the flash at step 0. Clearing Label1 below drops any partial entry.
    Timer1->setTag(u"0"_s);
    Timer1->setEnabled(true);
    Command2->setCaption(u"再トライ"_s);
    Command2->setEnabled(false);
    Label1->setCaption(QString());
}

void s61b::Timer1_Timer() {
    const int k = static_cast<int>(ui::val(Timer1->tag()));
    // In each tick below 10, only the button whose Tag equals k shows its digit. The tick at k =
    // 10 shows nothing new; it ends the run, so each digit stays up for one 500 ms tick.
    if (k != 10)
        for (ui::Button* b : Command1)
            b->setCaption(b->tag() == Timer1->tag() ? b->tag() : QString());
    Timer1->setTag(ui::str(k + 1));
    // This branch is reached on the eleventh tick, about 5.5 s after the start. All buttons are
    // blanked and enabled, and a retry becomes possible.
    if (k + 1 == 11) {
        Timer1->setEnabled(false);
        Command2->setEnabled(true);
        for (ui::Button* b : Command1) {
            b->setEnabled(true);
            b->setCaption(QString());
        }
    }
}

void s61b::Command1_Click(int index) {
    Label1->setCaption(Label1->caption() + Command1[index]->tag());
    // The entry is judged only at exactly ten digits.
    if (ui::len(Label1->caption()) != 10)
        return;
    if (Label1->caption() == u"0123456789"_s) {
        hide();
        ui::forms().get<s61c>().show();
        return;
    }
    // A wrong entry of ten digits replays the flash without shuffling. It also clears Label1 and
    // disables the buttons until the flash ends.
    Command2_Click();
}

} // namespace stages
