/*
 * Builds beginner stage 2: four buttons whose tool tips carry letters, a text box and a hidden
 * icon. Typing the matching word shows the icon, and clicking it clears the stage.
 */
#include "stages/beginner/s22.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"

using namespace Qt::StringLiterals;

namespace stages {

s22::s22() : StageForm(u"s22"_s, u"初級2"_s, {3795, 990}) {
    Command1 = addButton({240, 120, 615, 375}, u"1"_s);
    Command1->setToolTip(u"R"_s);
    Command2 = addButton({1080, 120, 615, 375}, u"2"_s);
    Command2->setToolTip(u"U"_s);
    Command3 = addButton({1920, 120, 615, 375}, u"3"_s);
    Command3->setToolTip(u"V"_s);
    Command4 = addButton({2760, 120, 615, 375}, u"4"_s);
    Command4->setToolTip(u"O"_s);
    Text1 = addText({240, 600, 3135, 270});
    Image1 = addImage({3480, 600, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);

    Text1->onChange = [this] { Text1_Change(); };
    Image1->onClick = [this] { Image1_Click(); };
}

void s22::Text1_Change() {
    // An exact, case-sensitive compare on every change, so the icon hides again as soon as the
    // text differs.
    Image1->setVisible(Text1->text() == u"RUVO"_s);
}

void s22::Image1_Click() {
    ruvo::StageClear(u"ムズい？"_s);
    unload();
}

} // namespace stages
