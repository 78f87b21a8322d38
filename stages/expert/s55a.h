#pragma once

#include "stages/StageForm.h"

namespace stages {

// The second window of expert stage 5, without a title: a number that runs from 1 to 100 is
// told only by the tool tip of a tiny spot, where resting the pointer stops it; the scroll bar
// set to it brings out the clear icon, and the pointer passing over the icon leads on.
class s55a : public StageForm {
public:
    s55a();

    ui::Label* Label2;
    ui::ScrollBar* HScroll1;
    ui::Label* Label1; // the hint spot
    ui::Image* Image1;
    ui::Timer* Timer1;

protected:
    void Form_Unload() override;

private:
    void Timer1_Timer();
    void HScroll1_Change();
    void Image1_MouseMove();
};

} // namespace stages
