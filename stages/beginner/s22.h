#pragma once

#include "stages/StageForm.h"

namespace stages {

// Beginner stage 2: the four buttons' tool tips spell the word that shows the icon.
class s22 : public StageForm {
public:
    s22();

    ui::Button* Command1;
    ui::Button* Command2;
    ui::Button* Command3;
    ui::Button* Command4;
    ui::TextBox* Text1;
    ui::Image* Image1;

private:
    void Text1_Change();
    void Image1_Click();
};

} // namespace stages
