#pragma once

#include "stages/StageForm.h"
#include "ui/form/Forms.h"

#include <array>

namespace stages {

// Expert stage 5, the first of its chain: six invisible strips bridge the ring between the frame
// and the "閉じる" button; passing over all six without touching the bare window or the button
// turns it into "開く", which leads on to s55a.
class s55 : public StageForm {
public:
    s55();

    std::array<ui::Label*, 6> Label2{}; // the strips, in the order of the array
    ui::Label* Label1;                  // the frame
    ui::Button* Command1;

private:
    void Form_MouseMove();
    void Label2_MouseMove(int index);
    void Command1_Click();
};

} // namespace stages
