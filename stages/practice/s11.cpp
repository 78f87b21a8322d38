/*
 * Builds practice stage 1, which keeps its progress in the form's own tag. Button 1 always sets
 * the tag to "1". Buttons 2 to 5 advance it only from the number before and clear it otherwise.
 * Button 6 shows the hidden clear button only when the tag is "5", and clears the tag otherwise.
 * The last two buttons open the how-to form modally and show a hint.
 */
#include "stages/practice/s11.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "info/howto.h"
#include "ui/desktop/Desktop.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

s11::s11() : StageForm(u"s11"_s, u"練習1"_s, {3945, 1980}) {
    Command1 = addButton({480, 240, 855, 495}, u"1"_s);
    Command2 = addButton({1560, 240, 855, 495}, u"2"_s);
    Command3 = addButton({2640, 240, 855, 495}, u"3"_s);
    Command4 = addButton({480, 960, 855, 495}, u"4"_s);
    Command5 = addButton({1560, 960, 855, 495}, u"5"_s);
    Command6 = addButton({2640, 960, 855, 495}, u"6"_s);
    Command7 = addPictureButton({3480, 1560, 375, 375}, pictures::clearIcon());
    Command7->setVisible(false);
    Command8 = addButton({600, 1680, 1215, 255}, u"初めての方へ"_s);
    Command9 = addButton({2040, 1680, 735, 255}, u"ヒント"_s);

    Command1->onClick = [this] { setTag(u"1"_s); };
    Command2->onClick = [this] { follow(u"1"_s, u"2"_s); };
    Command3->onClick = [this] { follow(u"2"_s, u"3"_s); };
    Command4->onClick = [this] { follow(u"3"_s, u"4"_s); };
    Command5->onClick = [this] { follow(u"4"_s, u"5"_s); };
    Command6->onClick = [this] { Command6_Click(); };
    Command7->onClick = [this] { Command7_Click(); };
    Command8->onClick = [this] { Command8_Click(); };
    Command9->onClick = [this] { Command9_Click(); };
}

// Example: after 1, 2 and 3 the tag is "3"; pressing 5 next finds "3" instead of "4" and empties
// the tag, so the run must start again at 1.
void s11::follow(const QString& previous, const QString& next) {
    setTag(tag() == previous ? next : QString());
}

void s11::Command6_Click() {
    if (tag() == u"5"_s)
        Command7->setVisible(true);
    else
        setTag(QString());
}

void s11::Command7_Click() {
    ruvo::StageClear(u"よくできました"_s);
    unload();
}

void s11::Command8_Click() {
    ui::forms().get<info::howto>().showModal();
}

void s11::Command9_Click() {
    ui::desktop().msgBox(u"数字の順番どおりに・・・"_s, u"ヒント"_s, ui::MsgStyle::Info);
}

} // namespace stages
