#pragma once

#include "stages/StageForm.h"

namespace stages {

// Bonus 3: every trip of the thumb to the right end and back widens the bar by one; the caption
// shows five characters of the cheering text in the form's Tag, from the bar's value on.
class omake3 : public StageForm {
public:
    omake3();

    ui::ScrollBar* HScroll1;
    ui::Button* Command1;
    ui::TextBox* Text1;

private:
    void HScroll1_Change();
    void Command1_Click();
};

} // namespace stages
