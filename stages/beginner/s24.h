#pragma once

#include "stages/StageForm.h"

namespace stages {

// Beginner stage 4: the window grows taller on its timer until the icon below it shows; the
// scroll bar's middle band makes it grow fast.
class s24 : public StageForm {
public:
    s24();

    ui::OptionButton* Option3;
    ui::OptionButton* Option2;
    ui::OptionButton* Option1;
    ui::Timer* Timer1;
    ui::ScrollBar* VScroll1;
    ui::Image* Image1;

private:
    void VScroll1_Change();
    void Timer1_Timer();
    void Image1_Click();
};

} // namespace stages
