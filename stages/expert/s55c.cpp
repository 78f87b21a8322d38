/*
 * Edits the hidden value of the s55b digit button last right-clicked. On load, that button's Tag
 * is shown as four boxes, box i standing for 2^i; OK sums the checked boxes back into the Tag, and
 * Cancel leaves it as it was.
 */
#include "stages/expert/s55c.h"

#include "stages/expert/s55b.h"
#include "ui/base/Text.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

s55c::s55c() : Form(u"s55c"_s, QString(), {2355, 1395}) {
    for (int i = 0; i < 4; ++i) {
        Check1[i] = addCheck({240, 240 + 240 * i, 615, 255}, u"bit"_s + QString::number(i));
        Check1[i]->setIndex(i);
        Check1[i]->onClick = [this] { Check1_Click(); };
    }
    Command1 = addButton({1080, 240, 975, 375}, u"OK"_s);
    Command2 = addButton({1080, 840, 975, 375}, u"キャンセル"_s);
    setDefaultButton(Command1);
    setCancelButton(Command2);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { unload(); };
}

ui::Button* s55c::target() const {
    const s55b* digits = ui::forms().find<s55b>();
    if (!digits)
        return nullptr;
    // The form's Tag must be a whole number from 0 to 9 to name a button; otherwise there is no
    // target and OK changes nothing.
    const double k = ui::val(digits->tag());
    if (k < 0 || k > 9 || k != int(k))
        return nullptr;
    return digits->Command1[int(k)];
}

void s55c::Form_Load() {
    if (const s55b* digits = ui::forms().find<s55b>())
        setCaption(digits->tag() + u"のプロパティ"_s);
    const ui::Button* button = target();
    // A Tag of "6" gives n = 6, which checks bit1 and bit2. With no target, all four boxes are
    // cleared.
    const int n = button ? int(ui::val(button->tag())) : 0;
    for (int i = 0; i < 4; ++i)
        Check1[i]->setValue((n & (1 << i)) ? 1 : 0);
    // Run once after loading so the enabled state follows bit3; a stored 10 (bit3 and bit1) loses
    // bit1 here and shows as 8.
    Check1_Click();
}

void s55c::Check1_Click() {
    // With 8 set, only bit0 can be added, so the total stays at 8 or 9.
    if (Check1[3]->value() == 1) {
        Check1[1]->setValue(0);
        Check1[1]->setEnabled(false);
        Check1[2]->setValue(0);
        Check1[2]->setEnabled(false);
    } else {
        Check1[1]->setEnabled(true);
        Check1[2]->setEnabled(true);
    }
}

void s55c::Command1_Click() {
    if (ui::Button* button = target()) {
        // The sum accumulates in the Tag itself, so it is reset first. With bit0 and bit3 checked,
        // it goes "0" → "1" → "9".
        button->setTag(u"0"_s);
        for (int i = 0; i < 4; ++i)
            if (Check1[i]->value() == 1)
                button->setTag(ui::str((1 << i) + ui::val(button->tag())));
    }
    unload();
}

} // namespace stages
