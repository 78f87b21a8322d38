/*
 * Builds beginner stage 3 and the picture window it opens over itself. The stage's button shows
 * the picture window and reveals the clear icon. Each form's unload handler undoes part of the
 * other's state: closing the stage also closes the picture, while closing the picture hides the
 * stage's icon only when the stage is still loaded.
 */
#include "stages/beginner/s31.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

s31::s31() : StageForm(u"s31"_s, u"初級3"_s, {3255, 1200}) {
    Label1 = addLabel({240, 120, 2775, 375}, u"下のボタンを押すと私の絵が表示されます"_s);
    Command1 = addButton({480, 720, 2175, 375}, u"PUSH"_s);
    Image1 = addImage({2880, 840, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);

    Command1->onClick = [this] { Command1_Click(); };
    Image1->onClick = [this] { Image1_Click(); };
}

void s31::Command1_Click() {
    ui::forms().get<s31a>().show();
    Image1->setVisible(true);
}

void s31::Image1_Click() {
    ruvo::StageClear(u"あなたのうまい絵を募集中"_s);
    unload();
}

void s31::Form_Unload() {
    if (s31a* picture = ui::forms().find<s31a>())
        picture->unload();
    showMain();
}

s31a::s31a() : Form(u"s31a"_s, u"これが私です"_s, {3420, 2655}) {
    Image1 = addImage({600, 120, 2250, 2250}, pictures::snowman());
}

void s31a::Form_Unload() {
    // The stage may be unloading too, and must not be loaded again just to hide its icon.
    if (s31* stage = ui::forms().find<s31>())
        stage->Image1->setVisible(false);
}

} // namespace stages
