/*
 * In the second window of expert stage 5, a running timer steps the form's Tag from 1 to 100 every
 * 250 ms and copies it into a small label's tool tip. Hovering that label stops the cycle, and
 * moving over the bare form restarts it. Setting the bar to the current Tag reveals the icon.
 * Moving onto the icon hides this window and shows s55b.
 */
#include "stages/expert/s55a.h"

#include "assets/Pictures.h"
#include "stages/expert/s55.h"
#include "stages/expert/s55b.h"
#include "ui/base/Text.h"

using namespace Qt::StringLiterals;

namespace stages {

s55a::s55a() : StageForm(u"s55a"_s, QString(), {2895, 1080}) {
    setTag(u"1"_s);
    Label2 = addLabel({0, 0, 495, 255}, u"1"_s);
    Label2->setAlignment(ui::Align::Center);
    HScroll1 = addHScroll({120, 360, 2655, 255}, {.min = 1, .max = 100, .value = 1});
    Label1 = addLabel({1200, 840, 495, 135});
    Label1->setMouseIcon(pictures::hintCursor());
    Image1 = addImage({2040, 720, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);
    Timer1 = addTimer(250, true);

    Timer1->onTimer = [this] { Timer1_Timer(); };
    Label1->onMouseMove = [this](const ui::MouseArgs&) { Timer1->setEnabled(false); };
    onMouseMove = [this](const ui::MouseArgs&) { Timer1->setEnabled(true); };
    HScroll1->onScroll = [this] { Label2->setCaption(QString::number(HScroll1->value())); };
    HScroll1->onChange = [this] { HScroll1_Change(); };
    Image1->onMouseMove = [this](const ui::MouseArgs&) { Image1_MouseMove(); };
}

void s55a::Timer1_Timer() {
    const double n = ui::val(tag());
    // After 100 the Tag wraps to 1, so it always stays within the bar's range of 1 to 100.
    setTag(n == 100 ? u"1"_s : ui::str(n + 1));
    Label1->setToolTip(tag());
}

void s55a::HScroll1_Change() {
    Label2->setCaption(QString::number(HScroll1->value()));
    // Only Change performs this check, so a drag counts only once it ends, compared against the
    // Tag at that moment.
    if (HScroll1->value() == ui::val(tag()))
        Image1->setVisible(true);
}

void s55a::Image1_MouseMove() {
    hide();
    ui::forms().get<s55b>().show();
}

void s55a::Form_Unload() {
    // Closing this window also unloads the hidden s55 before the main window returns.
    ui::forms().unloadIfLoaded<s55>();
    showMain();
}

} // namespace stages
