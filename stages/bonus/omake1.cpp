/*
 * Bonus stage 1 has two paths. The captioned start button only rewrites the message and disables
 * itself. Clicking the small label with no caption starts a three-second timer, and the timer
 * reveals the clear icon. Either path hides the label and disables the button, so only one path
 * can be taken.
 */
#include "stages/bonus/omake1.h"

#include "assets/Pictures.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace stages {

omake1::omake1()
    : StageForm(u"omake1"_s, u"おまけ1"_s, {3225, 1500}, {.icon = QIcon(pictures::crownWindowIcon())}) {
    Label1 = addLabel({120, 120, 1455, 255}, u"この問題の解き方"_s);
    Label2 =
        addLabel({120, 480, 2895, 375}, u"下のスタートボ夕ンを押してから約3秒後にアイコンが表示されます"_s);
    Command1 = addButton({240, 960, 975, 375}, u"スタート"_s);
    Label3 = addLabel({600, 1440, 255, 135});
    Label3->setToolTip(u"スタートボ夕ン"_s);
    Image1 = addImage({2760, 1080, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);
    // The timer is created disabled. The label click enables it, and its first tick disables it
    // again, so it fires once.
    Timer1 = addTimer(3000, false);

    Command1->onClick = [this] { Command1_Click(); };
    Label3->onClick = [this] { Label3_Click(); };
    Timer1->onTimer = [this] { Timer1_Timer(); };
    Image1->onClick = [this] { Image1_Click(); };
}

void omake1::Command1_Click() {
    Label2->setCaption(u"約3億年後にアイコンが表示されます あきらめてください"_s);
    // Hiding the label here leaves no way to reach the icon for the rest of this form's life.
    Command1->setEnabled(false);
    Label3->setVisible(false);
}

void omake1::Label3_Click() {
    Timer1->setEnabled(true);
    Label3->setVisible(false);
    Command1->setEnabled(false);
}

void omake1::Timer1_Timer() {
    Timer1->setEnabled(false);
    Image1->setVisible(true);
}

void omake1::Image1_Click() {
    ui::desktop().msgBox(u"ボ夕ンはカタカナの「タ」ではなく夕方の「夕」"_s, u"問題クリア！！"_s,
                         ui::MsgStyle::Info);
    unload();
}

} // namespace stages
