#pragma once

#include "stages/StageForm.h"

namespace stages {

// Bonus 1: the visible start button is a decoy; the real one is a caption-less sliver below it.
class omake1 : public StageForm {
public:
    omake1();

    ui::Label* Label1;
    ui::Label* Label2;
    ui::Button* Command1;
    ui::Label* Label3;
    ui::Image* Image1;
    ui::Timer* Timer1;

private:
    void Command1_Click();
    void Label3_Click();
    void Timer1_Timer();
    void Image1_Click();
};

} // namespace stages
