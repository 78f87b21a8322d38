/*
 * Builds practice stage 3 from a start button, a hint button, a hidden clear icon and fourteen
 * wall labels from kWalls, which stay hidden until the start. The start shows the icon and the
 * walls and disables itself, so it can run only once per form. After it, a mouse-move report on
 * any wall or a press on the form fails the stage and unloads it. Before it, presses on the form
 * are ignored, because the icon is still hidden.
 */
#include "stages/practice/s13.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace stages {

namespace {

// The walls in array order; entry i becomes label i, with i as its index.
constexpr std::array<ui::Rect, 14> kWalls = {{
    {1080, 120, 135, 2055},
    {120, 2640, 4575, 135},
    {1200, 2040, 3015, 135},
    {0, 0, 135, 2775},
    {4560, 0, 135, 2655},
    {120, 0, 4455, 135},
    {4080, 360, 135, 1695},
    {1560, 360, 2535, 135},
    {1560, 480, 135, 1215},
    {1680, 1560, 2055, 135},
    {3600, 840, 135, 735},
    {2760, 480, 615, 855},
    {2160, 720, 375, 855},
    {1680, 480, 315, 615},
}};

} // namespace

s13::s13() : StageForm(u"s13"_s, u"練習3"_s, {4680, 3195}) {
    Command2 = addButton({120, 120, 975, 495}, u"スタート"_s);
    Command1 = addButton({120, 2880, 4455, 255}, u"ヒント"_s);
    Image1 = addImage({1800, 1200, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);
    Image1->setMouseIcon(pictures::clickCursor());
    for (int i = 0; i < int(kWalls.size()); ++i) {
        Label1[i] = addLabel(kWalls[i]);
        Label1[i]->setIndex(i);
        Label1[i]->setBackColor(ui::vbColor(0x80000008));
        Label1[i]->setVisible(false);
        Label1[i]->onMouseMove = [this, i](const ui::MouseArgs& a) { Label1_MouseMove(i, a); };
    }

    Command2->onClick = [this] { Command2_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
    Image1->onClick = [this] { Image1_Click(); };
    onMouseDown = [this](const ui::MouseArgs& a) { Form_MouseDown(a); };
}

void s13::Command2_Click() {
    Image1->setVisible(true);
    Command2->setEnabled(false);
    for (ui::Label* wall : Label1)
        wall->setVisible(true);
}

void s13::Label1_MouseMove(int, const ui::MouseArgs&) {
    ui::desktop().msgBox(u"やり直し"_s, u"ダメ"_s, ui::MsgStyle::Info);
    unload();
}

void s13::Form_MouseDown(const ui::MouseArgs&) {
    // Before the start the form lets the player press where they like.
    if (!Image1->visible())
        return;
    ui::desktop().msgBox(u"ボタンを押しちゃダメ"_s, u"ダメ"_s, ui::MsgStyle::Info);
    unload();
}

void s13::Image1_Click() {
    ruvo::StageClear(u"まだまだ序の口"_s);
    unload();
}

void s13::Command1_Click() {
    ui::desktop().msgBox(u"黒いとこにさわるな"_s, u"ヒント"_s, ui::MsgStyle::Info);
}

} // namespace stages
