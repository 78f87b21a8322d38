/*
 * Builds practice stage 5 from a tall scroll bar of 0 to 30000, a self-sizing label that echoes
 * its value and a disabled clear button. Each change enables the button only while the value is
 * exactly 15000, half the range, so moving off that value disables it again.
 */
#include "stages/practice/s15.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace stages {

s15::s15() : StageForm(u"s15"_s, u"練習5"_s, {1365, 1815}) {
    Command1 = addButton({120, 120, 615, 375}, u"ヒント"_s);
    Label1 = addLabel({240, 600, 90, 180}, u"0"_s);
    Label1->setAutoSize(true);
    Command2 = addPictureButton({120, 960, 615, 375}, pictures::clearIcon());
    Command2->setEnabled(false);
    VScroll1 = addVScroll({960, 120, 255, 1575},
                          {.min = 0, .max = 30000, .value = 0, .smallChange = 1, .largeChange = 1});

    // Scroll too, so that the label follows the thumb while it is dragged.
    VScroll1->onChange = [this] { VScroll1_Change(); };
    VScroll1->onScroll = [this] { VScroll1_Change(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void s15::VScroll1_Change() {
    Label1->setCaption(QString::number(VScroll1->value()));
    Command2->setEnabled(VScroll1->value() == 15000);
}

void s15::Command2_Click() {
    // The clear is recorded before the notice box, and the form unloads only after the player has
    // closed that box.
    ruvo::StageClear(u"このゲームは辛抱も大事"_s);
    ui::desktop().msgBox(u"初級ステージからヒントボタンが有りませんので、さらにつらいです"_s, u"お知らせ"_s,
                         ui::MsgStyle::Info);
    unload();
}

void s15::Command1_Click() {
    ui::desktop().msgBox(u"あいだ"_s, u"ヒント"_s, ui::MsgStyle::Info);
}

} // namespace stages
