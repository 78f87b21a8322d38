/*
 * In expert stage 2, the menu opens four companion windows. Three of them each give one riddle
 * line when their hidden condition is met, and the fourth takes the answer. A correct answer
 * closes the other companions, enables the stage's clear button and closes the fourth window
 * itself. Closing the stage unloads any companions still loaded before returning to the main
 * window.
 */
#include "stages/expert/s52.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

namespace {

// Each line is shown in an info box whose title is empty.
void riddleLine(const QString& line) {
    ui::desktop().msgBox(line, QString(), ui::MsgStyle::Info);
}

} // namespace

s52::s52() : StageForm(u"s52"_s, u"最上級2"_s, {4680, 1395}) {
    Command1 = addPictureButton({120, 120, 4455, 1095}, pictures::clearIcon());
    Command1->setEnabled(false);
    mnuSubwindow = addMenu(u"サブウィンドウ(&S)"_s);
    mnu1 = mnuSubwindow->addItem(u"1(&1)"_s);
    mnu2 = mnuSubwindow->addItem(u"2(&2)"_s);
    mnu3 = mnuSubwindow->addItem(u"3(&3)"_s);
    mnu4 = mnuSubwindow->addItem(u"4(&4)"_s);

    Command1->onClick = [this] { Command1_Click(); };
    mnu1->onClick = [] { ui::forms().get<s52a>().show(); };
    mnu2->onClick = [] { ui::forms().get<s52b>().show(); };
    mnu3->onClick = [] { ui::forms().get<s52c>().show(); };
    mnu4->onClick = [] { ui::forms().get<s52d>().show(); };
}

void s52::Command1_Click() {
    ruvo::StageClear(u"やがて、約束の日は訪れる・・・"_s);
    unload();
}

void s52::Form_Unload() {
    // unloadIfLoaded closes a companion only if it exists, so none is created just to be closed.
    ui::forms().unloadIfLoaded<s52a>();
    ui::forms().unloadIfLoaded<s52b>();
    ui::forms().unloadIfLoaded<s52c>();
    ui::forms().unloadIfLoaded<s52d>();
    showMain();
}

s52a::s52a() : Form(u"s52a"_s, u"1"_s, {2130, 1170}) {
    // The button has no caption, so nothing on it hints that clicking it gives the line.
    Command1 = addButton({240, 240, 1695, 615}, QString());
    Command1->onClick = [] { riddleLine(u"いのちをかがやかせながらさく花のように・・・"_s); };
}

s52b::s52b() : Form(u"s52b"_s, u"2"_s, {4680, 975}) {
    HScroll1 = addHScroll({240, 360, 4215, 255}, {.min = 0, .max = 1000, .value = 0});
    HScroll1->onChange = [this] { HScroll1_Change(); };
}

void s52b::HScroll1_Change() {
    // Only the very end, 1000, counts; any smaller value is ignored.
    if (HScroll1->value() != 1000)
        return;
    // Resetting to 0 means the line needs another full drag to appear again. If setting the value
    // raises Change again, the value 0 makes that call return at once.
    HScroll1->setValue(0);
    riddleLine(u"おおぞらをはばたく鳥のように・・・"_s);
}

s52c::s52c() : Form(u"s52c"_s, u"3"_s, {780, 930}) {
    for (int i = 0; i < 3; ++i) {
        // Sized to the box alone: the caption is cut off.
        Check1[i] = addCheck({240, 120 + 240 * i, 255, 255}, u"Check1"_s);
        Check1[i]->setIndex(i);
        Check1[i]->onClick = [this, i] { Check1_Click(i); };
    }
}

// The index is unused because every box's click runs the same check over all three boxes.
void s52c::Check1_Click(int) {
    for (ui::CheckBox* box : Check1)
        if (box->value() == 0)
            return;
    riddleLine(u"たえずふきつづける風のように・・・"_s);
    // Unchecking afterwards means the line appears once each time all three boxes are checked.
    for (ui::CheckBox* box : Check1)
        box->setValue(0);
}

s52d::s52d() : Form(u"s52d"_s, u"4"_s, {4680, 660}) {
    Text1 = addText({240, 120, 4215, 270});
    Command1 = addButton({3960, 480, 615, 180}, QString());
    setDefaultButton(Command1);
    Command1->onClick = [this] { Command1_Click(); };
}

void s52d::Command1_Click() {
    const QString answer = Text1->text();
    // Both the kanji and the half-width katakana spellings are accepted. The comparison is exact,
    // so surrounding spaces fail.
    if (answer == u"花鳥風月"_s || answer == u"ｶﾁｮｳﾌｳｹﾞﾂ"_s) {
        // This window unloads itself at the end, so only the other three companions are closed
        // here.
        ui::forms().unloadIfLoaded<s52a>();
        ui::forms().unloadIfLoaded<s52b>();
        ui::forms().unloadIfLoaded<s52c>();
        if (s52* stage = ui::forms().find<s52>())
            stage->Command1->setEnabled(true);
        unload();
        return;
    }
    // An empty box does nothing; any other wrong text shows the moon's line, the fourth clue.
    if (answer.isEmpty())
        return;
    riddleLine(u"そして、あなたをてらしつづける月のように・・・"_s);
}

} // namespace stages
