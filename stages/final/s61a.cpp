/*
 * Runs area R. Command1's Tag counts the clicks, and the judge button passes on only at exactly
 * 100. A 101st click, or judging any count other than 100, resets the count after a message box,
 * with the countdown paused while the box is open. Unloading R unloads the countdown.
 */
#include "stages/final/s61a.h"

#include "stages/final/FinalStages.h"
#include "stages/final/s61b.h"
#include "stages/final/s61time.h"
#include "ui/base/Text.h"
#include "ui/desktop/Desktop.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

s61a::s61a() : Form(u"s61a"_s, u"100回クリック!!（エリアＲ）"_s, {2865, 1215}, finalSettings()) {
    Command1 = addButton({600, 240, 1575, 495}, u"ひたすらクリック!!"_s);
    Command1->setTag(u"0"_s);
    Command2 = addButton({1800, 840, 975, 255}, u"回数判定"_s);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void s61a::Form_Unload() {
    if (s61time* countdown = ui::forms().find<s61time>())
        countdown->unload();
}

void s61a::Command1_Click() {
    Command1->setTag(ui::str(ui::val(Command1->tag()) + 1));
    // This check runs on every click, so the count is reset at the 101st click and never climbs
    // past it.
    if (Command1->tag() == u"101"_s)
        startAgain(u"回数オーバー (101回)"_s);
}

void s61a::Command2_Click() {
    if (ui::val(Command1->tag()) == 100) {
        // Area R is hidden, not unloaded, so that area U's unload can still find it and close it.
        hide();
        ui::forms().get<s61b>().show();
        return;
    }
    // This branch covers any count other than 100. For example, 57 shows "(57回)" and then starts
    // again from zero.
    startAgain(u"クリック回数が足りないよん ("_s + Command1->tag() + u"回)"_s);
}

// The countdown is looked up each time: a countdown that has gone is not brought back.
void s61a::startAgain(const QString& text) {
    if (s61time* countdown = ui::forms().find<s61time>())
        countdown->pause();
    ui::desktop().msgBox(text, u"0回からやり直し"_s, ui::MsgStyle::Info);
    Command1->setTag(u"0"_s);
    if (s61time* countdown = ui::forms().find<s61time>())
        countdown->resume();
}

} // namespace stages
