/*
 * Builds beginner stage 5 and its help window s25a. The form's tag holds the last six digits
 * pressed: one sequence shows a false-icon button with a message, another the clear button, both
 * at the same place. The help button opens s25a modally; its four blank buttons, once all pressed,
 * reveal a picture that gives a hint, and its tool tips carry further digits.
 */
#include "stages/beginner/s25.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

s25::s25() : StageForm(u"s25"_s, u"初級5"_s, {3930, 2100}) {
    // Six zeros so right(6) always keeps six characters and no sequence matches before six digits
    // have been pressed.
    setTag(u"000000"_s);
    Command2 = addPictureButton({3360, 1560, 375, 375}, pictures::clearIcon());
    Command2->setVisible(false);
    // Shares Command2's rectangle; only the sequence decides which one appears.
    Command7 = addPictureButton({3360, 1560, 375, 375}, pictures::falseIcon());
    Command7->setVisible(false);
    // Index 0 is empty so each array index equals its button's digit.
    const std::array<ui::Rect, 7> places = {{{},
                                             {480, 240, 855, 495},
                                             {1560, 240, 855, 495},
                                             {2640, 240, 855, 495},
                                             {480, 960, 855, 495},
                                             {1560, 960, 855, 495},
                                             {2640, 960, 855, 495}}};
    for (int i = 6; i >= 1; --i) {
        Command1[i] = addButton(places[i], QString::number(i));
        Command1[i]->setIndex(i);
        Command1[i]->onClick = [this, i] { Command1_Click(i); };
    }
    Command8 = addButton({480, 1680, 1215, 255}, u"初めての方へ"_s);
    Command9 = addButton({1920, 1680, 735, 255}, u"ピント"_s);

    Command2->onClick = [this] { Command2_Click(); };
    Command7->onClick = [this] { Command7_Click(); };
    Command8->onClick = [this] { Command8_Click(); };
    Command9->onClick = [this] { Command9_Click(); };
}

void s25::Command1_Click(int index) {
    // Example: with tag 123456, pressing 3 gives 1234563, and right(6) leaves 234563.
    setTag((tag() + Command1[index]->caption()).right(6));
    if (tag() == u"123456"_s)
        Command7->setVisible(true);
    if (tag() == u"364521"_s)
        Command2->setVisible(true);
}

void s25::Command2_Click() {
    ruvo::StageClear(u"なつかし問題でした"_s);
    unload();
}

void s25::Command7_Click() {
    ui::desktop().msgBox(u"これはちょっとちがうと思うぞ"_s, u"あれっ？"_s, ui::MsgStyle::Info);
}

void s25::Command8_Click() {
    // Modal, so s25 takes no input until the help window is closed.
    ui::forms().get<s25a>().showModal();
}

void s25::Command9_Click() {
    ui::desktop().msgBox(u"ヒントでなくてピント"_s, u"ピント"_s, ui::MsgStyle::Info);
}

s25a::s25a() : Form(u"s25a"_s, u"ルヴォるの楽しみ方"_s, {4575, 2940}) {
    // Blank captions, so the four-star test below passes only after every button has been pressed.
    Command1 = addButton({1200, 2400, 375, 255}, {});
    Command1->setToolTip(u"3"_s);
    Command2 = addButton({1800, 2400, 375, 255}, {});
    Command2->setToolTip(u"6"_s);
    Command3 = addButton({2400, 2400, 375, 255}, {});
    Command3->setToolTip(u"4"_s);
    Command4 = addButton({3000, 2400, 375, 255}, {});
    Command4->setToolTip(u"5"_s);
    Image3 = addImage({360, 1320, 240, 240}, pictures::clearIcon());
    Label3 = addLabel({720, 1320, 3615, 375},
                      u"アイコンが出現します アイコンをクリックするとクリアしたことになります"_s);
    Label1 = addLabel(
        {360, 240, 4095, 615},
        u"フォーム上に配置されたコントロール（ボタンやスクロールバー）を適当にいじくって隠されたアイコンを探す謎解きゲームです"_s);
    Label2 = addLabel({600, 960, 3015, 255}, u"各問題に設定された条件をクリアすると"_s);
    // Same place as Image3; moving over Image3 hides it.
    Image1 = addImage({360, 1320, 240, 240}, pictures::falseIcon());
    Label4 = addLabel({360, 2040, 3975, 255}, u"例：下のボタンをすべて押すとアイコンが出現します"_s);
    Image2 = addImage({3720, 2400, 240, 240}, pictures::falseIcon());
    Image2->setVisible(false);
    Image2->setToolTip(u"2"_s);

    for (ui::Button* b : {Command1, Command2, Command3, Command4})
        b->onClick = [this, b] { Command_Click(b); };
    Image2->onClick = [this] { Image2_Click(); };
    Image3->onMouseMove = [this](const ui::MouseArgs&) { Image3_MouseMove(); };
}

void s25a::Command_Click(ui::Button* pressed) {
    // Pressing a button again changes nothing, so order and repeats do not matter.
    pressed->setCaption(u"*"_s);
    const QString marks =
        Command1->caption() + Command2->caption() + Command3->caption() + Command4->caption();
    if (marks == u"****"_s)
        Image2->setVisible(true);
}

void s25a::Image2_Click() {
    ui::desktop().msgBox(u"最後の数字は 1"_s, u"スペシャルヒント"_s, ui::MsgStyle::Info);
}

void s25a::Image3_MouseMove() {
    // Hidden first, so the scolding comes once per opening.
    Image3->setVisible(false);
    ui::desktop().msgBox(u"考えが甘い"_s, u"バカたれ"_s, ui::MsgStyle::Info);
}

} // namespace stages
