/*
 * Builds practice stage 4. The minimise button sets the window caption to the code between
 * minimising and restoring. Ten digit buttons in a 5-by-2 grid add to the form's tag, but only
 * while that caption is set. The icon shows when the tag reads exactly "5 8 1 6".
 */
#include "stages/practice/s14.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace stages {

s14::s14() : StageForm(u"s14"_s, u"練習4"_s, {2535, 1425}) {
    Command1 = addButton({120, 120, 2175, 255}, u"最小化"_s);
    Command2 = addButton({120, 480, 2175, 255}, u"ヒント"_s);
    for (int i = 0; i < int(Command3.size()); ++i) {
        // Digit i sits at column i % 5 and row i / 5; for example digit 7 is at x 240 + 480 = 720,
        // y 840 + 240 = 1080.
        Command3[i] = addButton({240 + 240 * (i % 5), 840 + 240 * (i / 5), 255, 255}, QString::number(i));
        Command3[i]->setIndex(i);
        Command3[i]->onClick = [this, i] { Command3_Click(i); };
    }
    Image1 = addImage({2040, 960, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Image1->onClick = [this] { Image1_Click(); };
}

void s14::Command1_Click() {
    setWindowState(ui::WindowState::Minimized);
    setCaption(u"5816"_s);
    setWindowState(ui::WindowState::Normal);
}

void s14::Command3_Click(int index) {
    if (caption() != u"5816"_s)
        return;
    // 5 always starts the entry afresh.
    if (index == 5)
        setTag(u"5"_s);
    else
        setTag(tag() + u' ' + QString::number(index));
    // From "5", pressing 8, 1 and 6 gives "5 8", "5 8 1" and then "5 8 1 6". Any further digit
    // lengthens the text, so it no longer matches until 5 starts the entry again.
    if (tag() == u"5 8 1 6"_s)
        Image1->setVisible(true);
}

void s14::Command2_Click() {
    ui::desktop().msgBox(u"上の方に注目"_s, u"ヒント"_s, ui::MsgStyle::Info);
}

void s14::Image1_Click() {
    ruvo::StageClear(u"このゲームは観察力も大事"_s);
    unload();
}

} // namespace stages
