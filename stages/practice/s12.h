#pragma once

#include "stages/StageForm.h"

namespace stages {

// Practice 2: the clear icon waits beyond the right edge until the scroll bar pulls it in.
class s12 : public StageForm {
public:
    s12();

    ui::ScrollBar* HScroll1;
    ui::Button* Command1;
    ui::Image* Image1;

private:
    void HScroll1_Change();
    void Image1_Click();
    void Command1_Click();
};

} // namespace stages
